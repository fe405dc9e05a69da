/*
 * Registers classes and checks methods before they are added. The typed templates in the header
 * and rawMethod share the same arity check and the same ownership rule by name, and both remember
 * the method added last so that ownedResult() can mark it. Mistakes in a definition throw while
 * the class is being built; mismatched receivers and arguments throw when a message is sent.
 */
#include "platform/objc/ClassBuilder.h"

#include <cctype>
#include <stdexcept>

namespace objc {

namespace detail {

// The index counts from 1 and leaves out the receiver.
void ThrowArgumentMismatch(const Object* self, SEL cmd, int index, const Value& got, const std::string& expected) {
    throw ArgumentMismatch(DescribeMessage(self, cmd) + ": argument " + std::to_string(index) + " is " +
                           DescribeValue(got) + ", expected " + expected);
}

void ThrowReceiverMismatch(const Object* self, SEL cmd, const std::string& expected) {
    throw ArgumentMismatch(DescribeMessage(self, cmd) + ": the receiver is not " + expected);
}

void CheckArity(Class cls, bool classSide, SEL sel, std::size_t functionArguments) {
    if (!sel) throw std::invalid_argument("a method of " + cls->name() + " has no selector");
    // "setRichText:" has one colon, so its function must take one argument besides the receiver.
    // The throw comes before the method is added, so the class does not gain it.
    if (std::size_t(sel->argumentCount) != functionArguments) {
        throw std::invalid_argument(std::string(classSide ? "+[" : "-[") + cls->name() + " " + sel->name +
                                    "] takes " + std::to_string(sel->argumentCount) +
                                    " arguments by its name, but its function takes " +
                                    std::to_string(functionArguments));
    }
}

// The naming families whose results carry a reference for the caller.
bool IsOwnedResultFamily(SEL sel) {
    const std::string& n = sel->name;
    for (const char* family : {"alloc", "new", "copy", "mutableCopy"}) {
        std::size_t len = std::char_traits<char>::length(family);
        // The family must end at a word boundary: "copy" and "copyWithZone:" match, while
        // "newspaper" does not, because a lowercase letter follows "new".
        if (n.compare(0, len, family) == 0 &&
            (n.size() == len || !std::islower(static_cast<unsigned char>(n[len]))))
            return true;
    }
    return false;
}

} // namespace detail

ClassBuilder::ClassBuilder(const std::string& name, Class superclass)
    : cls_(ClassRecord::Register(name, superclass)) {}

// Registers nothing, unlike the public constructor, and starts with no last method.
ClassBuilder ClassBuilder::Extend(Class existing) {
    if (!existing) throw std::invalid_argument("ClassBuilder::Extend needs a class");
    return ClassBuilder(existing);
}

ClassBuilder& ClassBuilder::ownedResult() {
    if (!last_) throw std::logic_error("ownedResult() follows a method");
    last_->resultOwned = true;
    return *this;
}

ClassBuilder& ClassBuilder::rawMethod(const char* selector, std::vector<TypeCode> argumentTypes, TypeCode result,
                                      Imp imp, bool classSide) {
    SEL s = sel_registerName(selector);
    // The receiver is not among the argument types here, so their number is compared as it is.
    detail::CheckArity(cls_, classSide, s, argumentTypes.size());
    auto m = std::make_shared<Method>();
    m->selector = s;
    m->argumentTypes = std::move(argumentTypes);
    m->resultType = result;
    m->resultOwned = detail::IsOwnedResultFamily(s);
    m->owner = cls_;
    m->classSide = classSide;
    m->imp = std::move(imp);
    // Kept before the move below empties m.
    last_ = m;
    cls_->addMethod(std::move(m));
    return *this;
}

} // namespace objc
