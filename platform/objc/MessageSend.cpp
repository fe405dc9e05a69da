/*
 * Finds the method for a message and runs it. SendValues and SendValuesSuper differ in where the
 * lookup starts; both end in Run, which raises an error for a missing method or a wrong argument
 * count and marks owned results. The typed templates box their arguments before calling here and
 * convert the Value that comes back.
 */
#include "platform/objc/MessageSend.h"

namespace objc {

namespace {

std::shared_ptr<const Method> LookUpFrom(Class start, bool toClass, SEL sel) {
    if (!start || !sel) return nullptr;
    if (!toClass) return start->findInstanceMethod(sel);
    // Class methods of the whole chain come first, so NSObject's class-side description wins over
    // its instance method of that name.
    if (auto m = start->findClassMethod(sel)) return m;
    // A class also answers its root class's instance methods (retain, class, respondsToSelector: ...).
    return start->rootClass()->findInstanceMethod(sel);
}

Value Run(const std::shared_ptr<const Method>& method, const Object* receiver, SEL sel,
          const Value* args, std::size_t count, ConversionScope& scope) {
    // A failed lookup is reported here, so both sends raise the same error while LookUpMethod can
    // simply answer null to those who only ask.
    if (!method) {
        bool toClass = receiver->isClassObject();
        throw UnrecognizedSelector(object_getClassName(receiver), sel_getName(sel), toClass);
    }
    if (method->argumentTypes.size() != count) {
        auto n = method->argumentTypes.size();
        throw ArgumentMismatch(DescribeMessage(receiver, sel) + ": takes " + std::to_string(n) +
                               (n == 1 ? " argument, " : " arguments, ") + std::to_string(count) +
                               (count == 1 ? " was given" : " were given"));
    }
    // `method` is held by the caller, so it lives on should it be replaced while it runs.
    Value result = method->imp(const_cast<Object*>(receiver), sel, args, count, scope);
    // The flag is set here but not cleared, so a result that arrives already owned, as one passed
    // on by performSelector: may, keeps its mark.
    if (method->resultOwned && result.type == TypeCode::Object) result.owned = true;
    return result;
}

} // namespace

std::shared_ptr<const Method> LookUpMethod(const Object* receiver, SEL sel) {
    if (!receiver) return nullptr;
    return LookUpFrom(object_getClass(receiver), receiver->isClassObject(), sel);
}

bool RespondsToSelector(const Object* receiver, SEL sel) { return LookUpMethod(receiver, sel) != nullptr; }

Value SendValues(const Object* receiver, SEL sel, const Value* args, std::size_t count, ConversionScope& scope) {
    return Run(LookUpMethod(receiver, sel), receiver, sel, args, count, scope);
}

Value SendValuesSuper(Class currentClass, const Object* receiver, SEL sel, const Value* args, std::size_t count,
                      ConversionScope& scope) {
    // The start depends on the class whose method is running, not on the receiver's. Starting
    // above the receiver's class, a method inherited by a subclass would find itself again and
    // recurse without end.
    Class start = currentClass ? currentClass->superclass() : nullptr;
    bool toClass = receiver->isClassObject();
    std::shared_ptr<const Method> method;
    if (start) {
        method = LookUpFrom(start, toClass, sel);
    } else if (toClass && currentClass) {
        // Past a root class's class methods come its instance methods.
        method = currentClass->findInstanceMethod(sel);
    }
    return Run(method, receiver, sel, args, count, scope);
}

namespace detail {

void ThrowResultMismatch(const MessageLabel& label, const std::string& got, const std::string& asked) {
    throw ArgumentMismatch(std::string(label.toClass ? "+[" : "-[") + class_getName(label.cls) + " " +
                           sel_getName(label.sel) + "] returns " + got + "; asked for " + asked);
}

} // namespace detail

} // namespace objc
