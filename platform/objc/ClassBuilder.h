#pragma once
// Defines a class and its methods from typed C++ functions.
//
//   objc::ClassBuilder("NSTextView", objc::NSResponderClass())
//       .instanceType<TextViewObject>()            // alloc makes a TextViewObject
//       .method("setRichText:", [](TextViewObject* self, BOOL v) { self->rich = v; })
//       .method("selectedRange", [](TextViewObject* self) { return self->selection; })
//       .classMethod("defaultMenu", [](Class) -> id { return nullptr; });
//
// The first parameter is the receiver: id, Class, or a pointer to the C++ type
// of the class's instances (checked when the method runs). The others and the
// result may be any type Value.h converts. A selector takes as many arguments
// as its name has colons; a function that takes another number is refused here.
#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/objc/ClassRecord.h"
#include "platform/objc/Exceptions.h"
#include "platform/objc/Method.h"
#include "platform/objc/SelectorRecord.h"
#include "platform/objc/Value.h"

namespace objc {

namespace detail {

template <class T>
struct FunctionTraits : FunctionTraits<decltype(&T::operator())> {};
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> { using Result = R; using Args = std::tuple<A...>; };
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...)> : FunctionTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};

[[noreturn]] void ThrowArgumentMismatch(const Object* self, SEL cmd, int index, const Value& got,
                                        const std::string& expected);
[[noreturn]] void ThrowReceiverMismatch(const Object* self, SEL cmd, const std::string& expected);
void CheckArity(Class cls, bool classSide, SEL sel, std::size_t functionArguments);
bool IsOwnedResultFamily(SEL sel);

template <class T>
std::decay_t<T> UnboxArgument(const Object* self, SEL cmd, const Value* args, std::size_t i, ConversionScope& scope) {
    try {
        return ValueTraits<std::decay_t<T>>::unbox(args[i], scope);
    } catch (const ConversionFailure& f) {
        ThrowArgumentMismatch(self, cmd, int(i) + 1, args[i], f.expected);
    }
}

template <class Self>
Self CastReceiver(Object* self, SEL cmd) {
    static_assert(kIsObjectPointer<Self>, "a method's first parameter is its receiver: id, Class or a native object type");
    using B = std::remove_cv_t<std::remove_pointer_t<Self>>;
    if constexpr (std::is_same_v<B, Object>) {
        return self;
    } else {
        if (auto* cast = dynamic_cast<B*>(self)) return cast;
        ThrowReceiverMismatch(self, cmd, ObjectKindName<Self>());
    }
}

template <class F, class R, class Self, class... A>
struct MethodMaker {
    template <std::size_t... I>
    static Imp make(F f, std::index_sequence<I...>) {
        return [f = std::move(f)](Object* self, SEL cmd, [[maybe_unused]] const Value* args, std::size_t,
                                  [[maybe_unused]] ConversionScope& scope) -> Value {
            Self receiver = CastReceiver<Self>(self, cmd);
            // Braced initialisation converts the arguments in order.
            std::tuple<std::decay_t<A>...> converted{UnboxArgument<A>(self, cmd, args, I, scope)...};
            if constexpr (std::is_void_v<R>) {
                f(receiver, std::move(std::get<I>(converted))...);
                return Value();
            } else {
                return BoxResult(f(receiver, std::move(std::get<I>(converted))...));
            }
        };
    }
};

template <class F, class Tuple>
struct MethodFor;
template <class F, class Self, class... A>
struct MethodFor<F, std::tuple<Self, A...>> {
    using Traits = FunctionTraits<F>;
    using R = typename Traits::Result;
    static std::shared_ptr<Method> make(F f, SEL sel, Class owner, bool classSide) {
        auto m = std::make_shared<Method>();
        m->selector = sel;
        m->argumentTypes = {ValueTraits<std::decay_t<A>>::code...};
        if constexpr (std::is_void_v<R>) m->resultType = TypeCode::Void;
        else m->resultType = ValueTraits<std::decay_t<R>>::code;
        m->resultOwned = IsOwnedResultFamily(sel);
        m->owner = owner;
        m->classSide = classSide;
        m->imp = MethodMaker<F, R, std::decay_t<Self>, A...>::make(std::move(f), std::index_sequence_for<A...>{});
        return m;
    }
};

} // namespace detail

class ClassBuilder {
public:
    // Registers a new class (std::logic_error when the name is taken).
    ClassBuilder(const std::string& name, Class superclass);
    // Adds methods to a class that exists.
    static ClassBuilder Extend(Class existing);

    // alloc makes a T (default-constructed) and sets its class to the receiver.
    template <class T>
    ClassBuilder& instanceType() {
        static_assert(std::is_base_of_v<Object, T>, "instances are native objects");
        cls_->setFactory([] { return static_cast<Object*>(new T()); });
        return *this;
    }
    ClassBuilder& factory(Factory f) {
        cls_->setFactory(std::move(f));
        return *this;
    }

    template <class F>
    ClassBuilder& method(const char* selector, F f) { return add(selector, std::move(f), false); }
    template <class F>
    ClassBuilder& classMethod(const char* selector, F f) { return add(selector, std::move(f), true); }

    // The method added last hands a new reference to the caller (alloc, new,
    // copy and mutableCopy names do so by themselves).
    ClassBuilder& ownedResult();

    // A method over untyped values, for forwarding.
    ClassBuilder& rawMethod(const char* selector, std::vector<TypeCode> argumentTypes, TypeCode result,
                            Imp imp, bool classSide = false);

    Class cls() const { return cls_; }
    operator Class() const { return cls_; }

private:
    explicit ClassBuilder(Class existing) : cls_(existing) {}

    template <class F>
    ClassBuilder& add(const char* selector, F f, bool classSide) {
        using Args = typename detail::FunctionTraits<F>::Args;
        static_assert(std::tuple_size_v<Args> >= 1, "a method's first parameter is its receiver");
        SEL s = sel_registerName(selector);
        detail::CheckArity(cls_, classSide, s, std::tuple_size_v<Args> - 1);
        auto m = detail::MethodFor<F, Args>::make(std::move(f), s, cls_, classSide);
        last_ = m;
        cls_->addMethod(std::move(m));
        return *this;
    }

    Class cls_;
    std::shared_ptr<Method> last_;
};

} // namespace objc
