#pragma once
// A strong reference to a native object: released when the Ref goes.
//   auto s = objc::Ref<objc::String>::adopt(objc::MakeString("x"));   // takes the +1
//   auto m = objc::Ref<>::retain(menu);                               // adds its own
#include <utility>

#include "platform/objc/Object.h"
#include "platform/objc/Value.h"

namespace objc {

template <class T = Object>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    static Ref adopt(T* p) { Ref r; r.p_ = p; return r; }
    static Ref retain(T* p) {
        if (p) p->retain();
        return adopt(p);
    }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }
    ~Ref() { if (p_) p_->release(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }
    // Gives up the reference without releasing it.
    T* leak() { return std::exchange(p_, nullptr); }
    void reset() { Ref().swap(*this); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// A Ref passes as its object; a method may take a Ref to hold its argument while it runs.
template <class T>
struct ValueTraits<Ref<T>> {
    static constexpr TypeCode code = TypeCode::Object;
    static Value box(const Ref<T>& v) { return ValueTraits<T*>::box(v.get()); }
    static Ref<T> unbox(const Value& v, ConversionScope& scope) {
        return Ref<T>::retain(ValueTraits<T*>::unbox(v, scope));
    }
};

} // namespace objc
