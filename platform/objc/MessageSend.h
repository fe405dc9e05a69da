#pragma once
// Sending a message: the method for the selector is looked up on the receiver's
// class and its superclasses (for a class receiver, the class methods, then the
// root class's instance methods), the arguments are converted to its types and
// its result to the type asked for.
//
//   msgSend<void>(view, sel("setRichText:"), YES);
//   NSRange r = msgSend<NSRange>(view, sel("selectedRange"));
//   id menu = msgSend<id>(msgSend<id>(app, sel("mainMenu")), sel("itemWithTitle:"), "編集");
//
// A message to nil returns R{} (0, NO, nil, "", a zeroed structure). A selector
// no class of the chain implements raises UnrecognizedSelector; a wrong number of
// arguments or a value that cannot be converted raises ArgumentMismatch.
//
// Results: an owned object result (alloc, new, copy, and methods registered as
// such) passes its reference to a caller that asks for an object; when the caller
// asks for a string or for nothing, the reference is dropped for it.
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/objc/ClassRecord.h"
#include "platform/objc/Exceptions.h"
#include "platform/objc/Object.h"
#include "platform/objc/SelectorRecord.h"
#include "platform/objc/Value.h"

namespace objc {

// The method a message would run, or nullptr.
std::shared_ptr<const Method> LookUpMethod(const Object* receiver, SEL sel);
bool RespondsToSelector(const Object* receiver, SEL sel);

// The untyped send under msgSend. The receiver must not be nil. Objects and texts
// made to convert the arguments live in `scope`; keep it until the result is read.
Value SendValues(const Object* receiver, SEL sel, const Value* args, std::size_t count, ConversionScope& scope);
// As SendValues, with the lookup starting at the superclass of `currentClass`
// (the class whose method is running).
Value SendValuesSuper(Class currentClass, const Object* receiver, SEL sel, const Value* args, std::size_t count,
                      ConversionScope& scope);

namespace detail {

// What a result conversion needs to name the message in an error; taken before the
// call, because the call may free the receiver.
struct MessageLabel {
    Class cls = nullptr;
    bool toClass = false;
    SEL sel = nullptr;
};
inline MessageLabel LabelOf(const Object* receiver, SEL sel) {
    return {object_getClass(receiver), receiver->isClassObject(), sel};
}
[[noreturn]] void ThrowResultMismatch(const MessageLabel& label, const std::string& got, const std::string& asked);

template <class R>
R ConvertResult(Value&& result, const MessageLabel& label) {
    if constexpr (std::is_void_v<R>) {
        if (result.owned && result.type == TypeCode::Object && result.o) result.o->release();
        return;
    } else {
        static_assert(!std::is_same_v<R, std::string_view>, "ask for std::string");
        if (result.type == TypeCode::Void) ThrowResultMismatch(label, "nothing", TypeName(ValueTraits<R>::code));
        R out{};
        {
            ConversionScope scope(true, result.owned);
            try {
                out = ValueTraits<R>::unbox(result, scope);
            } catch (const ConversionFailure& f) {
                std::string got = DescribeValue(result);
                if (result.owned && result.type == TypeCode::Object && result.o) result.o->release();
                ThrowResultMismatch(label, got, f.expected);
            }
        }
        if constexpr (!kIsObjectPointer<R> && !std::is_same_v<R, void*> && !std::is_same_v<R, const void*>) {
            // The caller took a copy; drop the reference it was handed.
            if (result.owned && result.type == TypeCode::Object && result.o) result.o->release();
        }
        return out;
    }
}

} // namespace detail

template <class R = void, class... Args>
R msgSend(const Object* receiver, SEL sel, const Args&... args) {
    if (!receiver) return R();
    std::array<Value, sizeof...(Args)> values{BoxArgument(args)...};
    auto label = detail::LabelOf(receiver, sel);
    ConversionScope scope;
    return detail::ConvertResult<R>(SendValues(receiver, sel, values.data(), values.size(), scope), label);
}

// Runs the superclass's method for `sel` on `receiver` from a method of `currentClass`.
template <class R = void, class... Args>
R msgSendSuper(Class currentClass, const Object* receiver, SEL sel, const Args&... args) {
    if (!receiver) return R();
    std::array<Value, sizeof...(Args)> values{BoxArgument(args)...};
    auto label = detail::LabelOf(receiver, sel);
    ConversionScope scope;
    return detail::ConvertResult<R>(
        SendValuesSuper(currentClass, receiver, sel, values.data(), values.size(), scope), label);
}

// The structure-returning form; the same send, spelled for structure results.
template <class R, class... Args>
R msgSend_stret(const Object* receiver, SEL sel, const Args&... args) {
    static_assert(std::is_class_v<R>, "msgSend_stret returns a structure");
    return msgSend<R>(receiver, sel, args...);
}

// The spellings of the C runtime.
template <class R = void, class... Args>
R objc_msgSend(const Object* receiver, SEL sel, const Args&... args) {
    return msgSend<R>(receiver, sel, args...);
}
template <class R, class... Args>
R objc_msgSend_stret(const Object* receiver, SEL sel, const Args&... args) {
    return msgSend_stret<R>(receiver, sel, args...);
}

} // namespace objc
