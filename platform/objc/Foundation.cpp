/*
 * Builds the basic classes NSObject, NSString and NSResponder, and the functions that turn names
 * into classes and selectors and back. Each install function registers a class and attaches
 * lambdas as its methods; Installed runs them once, root first because the others need it as
 * superclass, and keeps the results. Methods send messages where a subclass may have its own
 * version, as new does with alloc and init. The strings made from class and selector names are
 * interned constants.
 */
#include "platform/objc/Foundation.h"

#include <cstdio>
#include <functional>

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/CoreFoundation.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/Responder.h"
#include "platform/objc/TextEncoding.h"

namespace objc {

namespace {

// A chain that points back into itself would never end.
constexpr int kMaxResponderDepth = 1000;

// Refuses bad UTF-8 with nil instead of repairing it; the caller owns the string made.
String* MakeValidString(const char* utf8) {
    if (!utf8 || !unicode::IsValidUTF8(utf8)) return nullptr;
    return new String(utf8);
}

// performSelector:withObject:...: passes as many of the objects as the method takes.
Value Perform(Object* self, SEL cmd, const Value* args, std::size_t given, ConversionScope& scope) {
    SEL action;
    try {
        // args[0] is the selector to perform and is counted in given, so given - 1 objects are
        // left to pass on.
        action = ValueTraits<SEL>::unbox(args[0], scope);
    } catch (const ConversionFailure&) {
        throw ArgumentMismatch(DescribeMessage(self, cmd) + ": argument 1 is " + detail::DescribeValue(args[0]) +
                               ", expected SEL");
    }
    auto method = LookUpMethod(self, action);
    // With performSelector:withObject:withObject: given is 3: an action that takes one argument
    // gets the first object and the second is dropped, while one that takes three is refused
    // because 3 > 2. For an unknown action all the objects go along, and SendValues raises
    // UnrecognizedSelector.
    std::size_t takes = method ? method->argumentTypes.size() : given - 1;
    if (takes > given - 1)
        throw ArgumentMismatch(DescribeMessage(self, action) + ": takes " + std::to_string(takes) +
                               " arguments; " + sel_getName(cmd) + " passes " + std::to_string(given - 1));
    Value r = SendValues(self, action, args + 1, takes, scope);
    // The owned flag travels with the value, so a reference handed over by the action reaches the
    // caller of performSelector:.
    if (r.type == TypeCode::Object) return r;
    Value nilObject;   // not an object: the answer is nil
    nilObject.type = TypeCode::Object;
    nilObject.o = nullptr;
    return nilObject;
}

struct Builtins {
    Class object;
    Class string;
    Class responder;
};

Class InstallNSObject() {
    ClassBuilder b("NSObject", nullptr);
    Class root = b.cls();
    b.factory([root] { return static_cast<Object*>(new Object(root)); })
        .classMethod("alloc", [](Class cls) -> id {
            // makeInstance may use a superclass's factory, which marks the object with that
            // superclass. Without setIsa, methods added by the class that was asked for would not
            // be found.
            Object* o = cls->makeInstance();
            o->setIsa(cls);
            return o;
        })
        .classMethod("new", [](Class cls) -> id {
            // Both steps are messages, so a subclass's alloc or init runs, and the answer is
            // whatever init returns, which may be another object than alloc made.
            static const SEL alloc = sel_registerName("alloc");
            static const SEL init = sel_registerName("init");
            return msgSend<id>(msgSend<id>(cls, alloc), init);
        })
        .classMethod("class", [](Class cls) { return cls; })
        .classMethod("superclass", [](Class cls) { return cls->superclass(); })
        .classMethod("description", [](Class cls) -> id { return NSStringFromClass(cls); })
        .classMethod("instancesRespondToSelector:", [](Class cls, SEL s) -> BOOL {
            return class_respondsToSelector(cls, s) ? YES : NO;
        })
        .classMethod("isSubclassOfClass:", [](Class cls, Class other) -> BOOL {
            return other && cls->isSubclassOf(other) ? YES : NO;
        })
        .method("init", [](id self) { return self; })
        .method("self", [](id self) { return self; })
        .method("retain", [](id self) { return self->retain(); })
        .method("release", [](id self) { self->release(); })
        .method("retainCount", [](id self) { return NSUInteger(self->retainCount()); })
        .method("class", [](id self) { return object_getClass(self); })
        .method("superclass", [](id self) { return class_getSuperclass(object_getClass(self)); })
        .method("isKindOfClass:", [](id self, Class c) -> BOOL {
            if (!c) return NO;
            // A class is an instance of its root class, as far as kinds go.
            if (self->isClassObject()) return c == static_cast<Class>(self)->rootClass() ? YES : NO;
            return self->isa()->isSubclassOf(c) ? YES : NO;
        })
        .method("isMemberOfClass:", [](id self, Class c) -> BOOL {
            return !self->isClassObject() && self->isa() == c ? YES : NO;
        })
        .method("respondsToSelector:", [](id self, SEL s) -> BOOL { return RespondsToSelector(self, s) ? YES : NO; })
        .method("isEqual:", [](id self, id other) -> BOOL { return self == other ? YES : NO; })
        .method("hash", [](id self) { return NSUInteger(reinterpret_cast<std::uintptr_t>(self)); })
        .method("description", [](id self) -> id {
            char text[256];
            // snprintf stops at 255 characters plus the NUL, so a very long class name is cut
            // short.
            std::snprintf(text, sizeof text, "<%s: %p>", object_getClassName(self), static_cast<void*>(self));
            return MakeString(text);
        })
        .ownedResult()
        .rawMethod("performSelector:", {TypeCode::Selector}, TypeCode::Object,
                   [](Object* self, SEL cmd, const Value* args, std::size_t n, ConversionScope& scope) {
                       return Perform(self, cmd, args, n, scope);
                   })
        .rawMethod("performSelector:withObject:", {TypeCode::Selector, TypeCode::Object}, TypeCode::Object,
                   [](Object* self, SEL cmd, const Value* args, std::size_t n, ConversionScope& scope) {
                       return Perform(self, cmd, args, n, scope);
                   })
        .rawMethod("performSelector:withObject:withObject:", {TypeCode::Selector, TypeCode::Object, TypeCode::Object},
                   TypeCode::Object,
                   [](Object* self, SEL cmd, const Value* args, std::size_t n, ConversionScope& scope) {
                       return Perform(self, cmd, args, n, scope);
                   });
    return root;
}

Class InstallNSString(Class root) {
    ClassBuilder b("NSString", root);
    b.instanceType<String>()
        .classMethod("string", [](Class) -> id { return new String(); })
        .classMethod("stringWithUTF8String:", [](Class, const char* utf8) -> id { return MakeValidString(utf8); })
        .ownedResult()
        .classMethod("stringWithString:", [](Class, String* s) -> id { return s ? new String(s->utf8()) : nullptr; })
        .ownedResult()
        // init methods take over the receiver's reference and answer the string made.
        .method("initWithUTF8String:", [](String* self, const char* utf8) -> id {
            String* made = MakeValidString(utf8);
            // The receiver's reference is given up even when the text is refused, so a caller left
            // with nil has nothing to release.
            self->release();
            return made;
        })
        .method("initWithString:", [](String* self, String* other) -> id {
            // The copy is made before the release because other may be the receiver itself, whose
            // text the release could free.
            String* made = other ? new String(other->utf8()) : nullptr;
            self->release();
            return made;
        })
        .method("UTF8String", [](String* self) { return self->utf8().c_str(); })
        .method("length", [](String* self) { return NSUInteger(self->length()); })
        .method("characterAtIndex:", [](String* self, NSUInteger i) { return unichar(self->characterAt(i)); })
        .method("substringWithRange:", [](String* self, NSRange r) -> id { return MakeString(self->substring(r)); })
        .ownedResult()
        .method("isEqualToString:", [](String* self, String* other) -> BOOL {
            return other && self->equals(*other) ? YES : NO;
        })
        .method("isEqual:", [](String* self, id other) -> BOOL {
            // The cast gives null for nil and for objects that are not strings, and both answer
            // NO. The hash method has to agree with this one: strings that compare equal must give
            // the same number.
            auto* s = dynamic_cast<String*>(other);
            return s && self->equals(*s) ? YES : NO;
        })
        .method("hash", [](String* self) { return NSUInteger(std::hash<std::string>()(self->utf8())); })
        .method("description", [](String* self) -> id { return self->retain(); })
        .ownedResult()
        .method("copy", [](String* self) -> id { return self->retain(); });
    return b.cls();
}

// Counts the nested tryToPerform:with: calls of one thread, so chains walked on other threads do
// not add up.
thread_local int responderDepth = 0;

Class InstallNSResponder(Class root) {
    ClassBuilder b("NSResponder", root);
    b.instanceType<Responder>()
        .method("nextResponder", [](Responder* self) { return self->nextResponder(); })
        .method("setNextResponder:", [](Responder* self, id next) { self->setNextResponder(next); })
        .method("tryToPerform:with:", [](Responder* self, SEL action, id object) -> BOOL {
            static const SEL performWith = sel_registerName("performSelector:withObject:");
            static const SEL tryToPerform = sel_registerName("tryToPerform:with:");
            if (!action) return NO;
            if (RespondsToSelector(self, action)) {
                // performSelector:withObject: lets the action take the object or no argument at
                // all. YES means the action was run; its own result is dropped.
                msgSend<void>(self, performWith, action, object);
                return YES;
            }
            // Each hop nests one call deeper: the first responder runs at depth 0 and the 1001st
            // at 1000, where it may still perform the action but not pass it on.
            if (responderDepth >= kMaxResponderDepth) throw Exception("the responder chain runs in a circle");
            ++responderDepth;
            // The destructor lowers the count on a throw as well; otherwise a failed action would
            // shorten later chains on this thread.
            struct Leave { ~Leave() { --responderDepth; } } leave;
            // At the end of the chain the next responder is nil, and a message to nil answers NO.
            // Sending a message also lets a responder with its own tryToPerform:with: take over.
            return msgSend<BOOL>(self->nextResponder(), tryToPerform, action, object);
        });
    return b.cls();
}

const Builtins& Installed() {
    // The static is set up once even when threads race to it. Nothing run by the lambda may call
    // Installed again, directly or through objc_getClass, because entering a static's initialiser
    // recursively is undefined.
    static const Builtins builtins = [] {
        Builtins b;
        b.object = InstallNSObject();
        b.string = InstallNSString(b.object);
        b.responder = InstallNSResponder(b.object);
        return b;
    }();
    return builtins;
}

} // namespace

void EnsureFoundationClasses() { Installed(); }
Class NSObjectClass() { return Installed().object; }
Class NSStringClass() { return Installed().string; }
Class NSResponderClass() { return Installed().responder; }

Class NSClassFromString(const Object* name) {
    auto* s = dynamic_cast<const String*>(name);
    return s ? NSClassFromString(s->utf8()) : nullptr;
}

Class NSClassFromString(const char* name) { return objc_getClass(name); }

Class NSClassFromString(const std::string& name) { return objc_getClass(name.c_str()); }

// Without this overload a literal nullptr would be ambiguous between the Object and the char
// pointer versions.
Class NSClassFromString(std::nullptr_t) { return nullptr; }

SEL NSSelectorFromString(const Object* name) {
    auto* s = dynamic_cast<const String*>(name);
    return s ? sel_registerName(s->utf8().c_str()) : nullptr;
}

SEL NSSelectorFromString(const char* name) { return sel_registerName(name); }

SEL NSSelectorFromString(std::nullptr_t) { return nullptr; }

String* NSStringFromSelector(SEL sel) { return sel ? ConstantString(sel_getName(sel)) : nullptr; }

String* NSStringFromClass(Class cls) { return cls ? ConstantString(cls->name().c_str()) : nullptr; }

std::string Description(const Object* o) {
    static const SEL description = sel_registerName("description");
    // A message to nil would give an empty string, so nil is caught first. For other objects
    // msgSend copies the text and drops an owned result, such as the retained string that NSString
    // answers.
    if (!o) return "(null)";
    return msgSend<std::string>(o, description);
}

} // namespace objc
