/*
 * Builds three runtime classes out of C++ lambdas and hands them out through one shared table.
 * Register makes the parent before the derived class, which needs its handle, and then the
 * independent echo class. Classes() runs Register on its first call and returns the same table
 * from then on.
 */
#include "tests/platform/objc/TestClasses.h"

namespace objctest {

using namespace objc;

namespace {

TestClasses Register() {
    TestClasses c;
    // The ownedResult() mark comes directly after makeProbe, which returns a new object. The
    // borrowedProbe method returns self without taking a reference and has no such mark.
    c.probe = ClassBuilder("VMProbe", NSObjectClass())
                  .instanceType<Probe>()
                  .method("init", [](Probe* self) -> id {
                      self->initialised = true;
                      return self;
                  })
                  .method("value", [](Probe* self) { return self->value; })
                  .method("setValue:", [](Probe* self, long v) { self->value = v; })
                  .method("label", [](Probe*) { return std::string("probe"); })
                  .method("baseOnly", [](Probe*) { return 1; })
                  .method("makeProbe", [](Probe*) -> id { return new Probe(); })
                  .ownedResult()
                  .method("borrowedProbe", [](Probe* self) -> id { return self; })
                  .classMethod("kind", [](Class cls) { return std::string("kind of ") + cls->name(); });
    Class probe = c.probe;
    // Only label is overridden. The methods value, setValue: and baseOnly are not repeated here,
    // so a send to a derived object has to find them in the parent.
    c.derivedProbe = ClassBuilder("VMDerivedProbe", probe)
                         .method("label", [](Probe*) { return std::string("derived"); })
                         .method("superLabel", [](Probe* self) {
                             // The class is looked up by name at call time, as the captureless
                             // lambda has no handle to it. Naming the class that defines the
                             // method starts the search at its parent, so the result is "probe",
                             // not "derived".
                             return msgSendSuper<std::string>(objc_getClass("VMDerivedProbe"), self, sel("label"));
                         })
                         .method("derivedOnly", [](id) { return YES; });
    // Each echo method returns its argument unchanged, so a test can compare what it sent with
    // what came back. For lengthOf: a null string gives 999, which can't be confused with the 0 of
    // an empty one.
    c.echo = ClassBuilder("VMEcho", NSObjectClass())
                 .method("echoBool:", [](id, BOOL v) { return v; })
                 .method("echoLong:", [](id, NSInteger v) { return v; })
                 .method("echoUnsigned:", [](id, NSUInteger v) { return v; })
                 .method("echoInt:", [](id, int v) { return v; })
                 .method("echoDouble:", [](id, double v) { return v; })
                 .method("echoFloat:", [](id, float v) { return v; })
                 .method("echoId:", [](id, id v) { return v; })
                 .method("echoClass:", [](id, Class v) { return v; })
                 .method("echoSel:", [](id, SEL v) { return v; })
                 .method("echoRange:", [](id, NSRange v) { return v; })
                 .method("echoRect:", [](id, NSRect v) { return v; })
                 .method("echoPoint:", [](id, NSPoint v) { return v; })
                 .method("echoSize:", [](id, NSSize v) { return v; })
                 .method("echoString:", [](id, const std::string& v) { return v; })
                 .method("echoCString:", [](id, const char* v) { return v; })
                 .method("echoNSString:", [](id, String* v) -> id { return v; })
                 .method("lengthOf:", [](id, String* v) { return v ? NSUInteger(v->length()) : NSUInteger(999); })
                 .method("sum:with:", [](id, NSInteger a, double b) { return double(a) + b; })
                 .method("nothing", [](id) {});
    return c;
}

} // namespace

const TestClasses& Classes() {
    // A function-local static is initialised once, even with several threads calling, so the class
    // names are not registered a second time.
    static const TestClasses classes = Register();
    return classes;
}

} // namespace objctest
