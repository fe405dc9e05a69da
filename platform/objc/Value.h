/*
 * Carries arguments and results through a message send as tagged values. Boxing stores a C++ value
 * with its tag; unboxing reads the tag, converts to the type the other side wants, and throws
 * ConversionFailure when no conversion is allowed. ValueTraits selects both by type at compile
 * time. A ConversionScope holds the temporaries made on the way and says whether a result is being
 * converted, since a result must not point into something that ends with the call.
 */
#pragma once
// A typed value crossing a message send, and the conversions between the C++
// types of callers and of methods. Conversions are those a C caller gets from a
// prototype (integers and BOOL into each other, integers and floating point into
// floating point, strings between C, C++ and string objects); anything else is a
// mismatch, reported instead of reinterpreting bits.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Types.h"

namespace objc {

class String;

enum class TypeCode : std::uint8_t {
    Void, Null, Bool, Int, UInt, Float, Double, Object, Selector,
    CString, StdString, Range, Point, Size, Rect, Pointer
};

const char* TypeName(TypeCode code);

// The tag decides which union member may be read: Bool and Int share i, UInt uses u, and CString
// uses c. Boxing an object or a string argument takes no reference and copies no text, so the
// value must not outlive what it was made from.
struct Value {
    TypeCode type = TypeCode::Void;
    bool owned = false;      // an object result whose reference passes to the receiver of the value
    bool ownsText = false;   // StdString: the text is in `text`, else in `view`
    union {
        long long i;
        unsigned long long u;
        double d;
        float f;
        Object* o;
        SEL s;
        const char* c;       // CString, and a null-terminated StdString argument
        const void* p;
        NSRange range;
        NSPoint point;
        NSSize size;
        NSRect rect;
    };
    std::string_view view;
    std::string text;

    // rect is the widest member, so initialising it gives the whole union a defined zero start.
    Value() : rect{} {}
    // Computed on demand because a view stored beside text would still point at the old Value
    // after a copy or move.
    std::string_view stringView() const { return ownsText ? std::string_view(text) : view; }
};

// Raised by the conversions; the dispatcher turns it into ArgumentMismatch with
// the message's name.
struct ConversionFailure {
    // The type that was wanted, in words for the error message.
    std::string expected;
};

// Keeps what conversions made for one call (string objects made from C strings,
// terminated copies of string views) until the call is over.
class ConversionScope {
public:
    // forResult marks a value on its way back to the sender, and resultOwned a result object that
    // carries its own reference. The unbox functions use them to refuse pointers that would not
    // last.
    explicit ConversionScope(bool forResult = false, bool resultOwned = false)
        : forResult_(forResult), resultOwned_(resultOwned) {}
    ~ConversionScope();
    // A copy would release the same objects a second time.
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;
    bool forResult() const { return forResult_; }
    bool resultOwned() const { return resultOwned_; }
    // Takes over the caller's reference and returns the same pointer, so no extra retain is
    // needed.
    Object* keep(Object* madeForCall);
    // The returned pointer is valid until the scope is destroyed.
    const char* keep(std::string text);

private:
    bool forResult_;
    bool resultOwned_;
    std::vector<Object*> objects_;
    // A deque, so that adding a text leaves the earlier ones in place.
    std::deque<std::string> texts_;
};

namespace detail {

std::string DescribeValue(const Value& v);
std::string DemangledName(const std::type_info& t);
// A string object for a C or C++ string handed where an object is expected.
Object* TemporaryString(const Value& v, ConversionScope& scope);
// The text of a string object, or nullptr when the object is not a string.
const std::string* StringObjectText(const Object* o);

// The pointee's class must be fully defined where this is used, because is_base_of needs its
// bases.
template <class T>
inline constexpr bool kIsObjectPointer =
    std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>;

// BOOL is signed char, so any signed char is treated as a truth value: 5 arrives as 1. Plain char
// is a distinct type and goes through the integer traits.
template <class T>
inline constexpr bool kIsBoolLike = std::is_same_v<T, bool> || std::is_same_v<T, signed char>;

template <class T>
std::string ObjectKindName() {
    using B = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_same_v<B, Object>) return "id";
    else if constexpr (std::is_same_v<B, ClassRecord>) return "Class";
    else return "an object of type " + DemangledName(typeid(B));
}

} // namespace detail

template <class T, class Enable = void>
struct ValueTraits {
    // The condition depends on T, so it fails only when a type without its own traits is actually
    // used.
    static_assert(sizeof(T) == 0, "this type cannot cross a message send");
};

// BOOL and bool: any integer converts, nonzero is YES.
template <class T>
struct ValueTraits<T, std::enable_if_t<detail::kIsBoolLike<T>>> {
    static constexpr TypeCode code = TypeCode::Bool;
    // Stored in i as 0 or 1, the member integers use too, so a number can be read from it
    // directly.
    static Value box(T v) { Value r; r.type = code; r.i = v ? 1 : 0; return r; }
    static T unbox(const Value& v, ConversionScope&) {
        switch (v.type) {
        // Comparing before the cast matters: 256 is YES, while casting it to signed char first
        // would give 0.
        case TypeCode::Bool: case TypeCode::Int: return T(v.i != 0);
        case TypeCode::UInt: return T(v.u != 0);
        default: throw ConversionFailure{"BOOL"};
        }
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !detail::kIsBoolLike<T>>> {
    // Signedness picks the tag and with it the member, i or u, that holds the widened value.
    static constexpr TypeCode code = std::is_signed_v<T> ? TypeCode::Int : TypeCode::UInt;
    static Value box(T v) {
        Value r;
        r.type = code;
        if constexpr (std::is_signed_v<T>) r.i = v; else r.u = v;
        return r;
    }
    static T unbox(const Value& v, ConversionScope&) {
        switch (v.type) {
        // Narrowing wraps as a C cast does: 300 read as an 8-bit unsigned integer gives 44.
        // Floating-point values are refused, not truncated.
        case TypeCode::Bool: case TypeCode::Int: return static_cast<T>(v.i);
        case TypeCode::UInt: return static_cast<T>(v.u);
        default: throw ConversionFailure{std::is_signed_v<T> ? "integer" : "unsigned integer"};
        }
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    // An enum crosses as its underlying type, so any integer is accepted without a check that it
    // names an enumerator.
    static constexpr TypeCode code = ValueTraits<U>::code;
    static Value box(T v) { return ValueTraits<U>::box(static_cast<U>(v)); }
    static T unbox(const Value& v, ConversionScope& s) { return static_cast<T>(ValueTraits<U>::unbox(v, s)); }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_same_v<T, float> || std::is_same_v<T, double>>> {
    static constexpr TypeCode code = std::is_same_v<T, float> ? TypeCode::Float : TypeCode::Double;
    static Value box(T v) {
        Value r;
        r.type = code;
        if constexpr (std::is_same_v<T, float>) r.f = v; else r.d = v;
        return r;
    }
    // Integers and BOOL convert as well, with rounding where T has too few bits: a double holds
    // integers exactly up to 2^53, a float up to 2^24.
    static T unbox(const Value& v, ConversionScope&) {
        switch (v.type) {
        case TypeCode::Float: return T(v.f);
        case TypeCode::Double: return T(v.d);
        case TypeCode::Bool: case TypeCode::Int: return T(v.i);
        case TypeCode::UInt: return T(v.u);
        default: throw ConversionFailure{std::is_same_v<T, float> ? "float" : "double"};
        }
    }
};

template <>
struct ValueTraits<std::nullptr_t> {
    static constexpr TypeCode code = TypeCode::Null;
    static Value box(std::nullptr_t) { Value r; r.type = code; r.p = nullptr; return r; }
    static std::nullptr_t unbox(const Value& v, ConversionScope&) {
        // A nil object counts as nil, but a null C string does not.
        if (v.type == TypeCode::Null || (v.type == TypeCode::Object && !v.o)) return nullptr;
        throw ConversionFailure{"nil"};
    }
};

// id, Class, String* and every other native object type, const or not.
template <class T>
struct ValueTraits<T, std::enable_if_t<detail::kIsObjectPointer<T>>> {
    using B = std::remove_cv_t<std::remove_pointer_t<T>>;
    static constexpr TypeCode code = TypeCode::Object;
    // The union has one non-const object member, so const is dropped here; unbox returns T, which
    // puts it back.
    static Value box(T v) { Value r; r.type = code; r.o = const_cast<B*>(v); return r; }
    static T unbox(const Value& v, ConversionScope& scope) {
        Object* o = nullptr;
        switch (v.type) {
        case TypeCode::Null: return nullptr;
        case TypeCode::Object: o = v.o; break;
        case TypeCode::CString: case TypeCode::StdString:
            // A string object made here would be released with the scope, leaving the sender a
            // dangling pointer, so string results are refused.
            if (scope.forResult()) throw ConversionFailure{detail::ObjectKindName<T>() + " (a string result is not an object; ask for std::string)"};
            // An argument may become a temporary string object. If the method wants another class,
            // the cast below fails and the scope still releases it.
            o = detail::TemporaryString(v, scope);
            break;
        default: throw ConversionFailure{detail::ObjectKindName<T>()};
        }
        if (!o) return nullptr;
        if constexpr (std::is_same_v<B, Object>) {
            return o;
        } else {
            // The check is on the C++ type, so an object of the wrong kind raises a mismatch
            // instead of being reinterpreted.
            if (auto* cast = dynamic_cast<B*>(o)) return cast;
            throw ConversionFailure{detail::ObjectKindName<T>()};
        }
    }
};

template <>
struct ValueTraits<SEL> {
    static constexpr TypeCode code = TypeCode::Selector;
    static Value box(SEL v) { Value r; r.type = code; r.s = v; return r; }
    // Text is not turned into a selector; the sender has to register the name first.
    static SEL unbox(const Value& v, ConversionScope&) {
        if (v.type == TypeCode::Selector) return v.s;
        if (v.type == TypeCode::Null) return nullptr;
        throw ConversionFailure{"SEL"};
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_same_v<T, const char*> || std::is_same_v<T, char*>>> {
    static constexpr TypeCode code = TypeCode::CString;
    static Value box(T v) {
        Value r;
        r.type = code;
        r.c = v;
        // Setting view lets stringView serve C strings too. A null pointer leaves it empty, as a
        // view cannot be built from null.
        if (v) r.view = v;
        return r;
    }
    // Only const char* is a parameter or result type.
    static const char* unbox(const Value& v, ConversionScope& scope) {
        // Checked only when unbox is instantiated, so a char* can still be sent as an argument.
        static_assert(std::is_same_v<T, const char*>, "take strings as const char*, not char*");
        switch (v.type) {
        case TypeCode::Null: return nullptr;
        case TypeCode::CString: return v.c;
        case TypeCode::StdString:
            // Owned text lives inside the value and would go with it, so no pointer into it is
            // handed out.
            if (v.ownsText) throw ConversionFailure{"const char* (the result is a C++ string; ask for std::string)"};
            // c is set when the argument was a std::string, which is already terminated. A
            // string_view may lack the terminator, so a copy is kept in the scope.
            return v.c ? v.c : scope.keep(std::string(v.view));
        case TypeCode::Object:
            if (!v.o) return nullptr;
            if (const std::string* text = detail::StringObjectText(v.o)) {
                // The characters belong to the string object and would vanish when the result's
                // reference is released.
                if (scope.resultOwned()) throw ConversionFailure{"const char* (the result is a new string object; ask for std::string)"};
                return text->c_str();
            }
            [[fallthrough]];
        default: throw ConversionFailure{"C string"};
        }
    }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>>> {
    static constexpr TypeCode code = TypeCode::StdString;
    static Value box(const T& v) {
        Value r;
        r.type = code;
        // Borrows the argument's text; BoxResult makes a copy instead.
        r.view = v;
        // A non-null c tells unbox that the text is terminated and needs no copy.
        if constexpr (std::is_same_v<T, std::string>) r.c = v.c_str(); else r.c = nullptr;
        return r;
    }
    static T unbox(const Value& v, ConversionScope& scope) {
        if constexpr (std::is_same_v<T, std::string_view>) {
            // The view would point into the result value or a string object, either of which may
            // be gone before the sender reads it.
            if (scope.forResult()) throw ConversionFailure{"std::string_view (ask for std::string)"};
        }
        switch (v.type) {
        // Nil, a null C string and a nil object all give empty text, so a method taking a C++
        // string cannot tell nil from "".
        case TypeCode::Null: return T();
        case TypeCode::CString: return v.c ? T(v.c) : T();
        case TypeCode::StdString: return T(v.stringView());
        case TypeCode::Object:
            if (!v.o) return T();
            if (const std::string* text = detail::StringObjectText(v.o)) return T(*text);
            [[fallthrough]];
        default: throw ConversionFailure{"string"};
        }
    }
};

// These structures convert only from their own tag: a size is not accepted as a point, though both
// hold two doubles. The type's name becomes the expected text of the failure.
#define VM_OBJC_EXACT_TRAITS(T, CODE, MEMBER)                                        \
    template <>                                                                      \
    struct ValueTraits<T> {                                                          \
        static constexpr TypeCode code = TypeCode::CODE;                             \
        static Value box(const T& v) { Value r; r.type = code; r.MEMBER = v; return r; } \
        static T unbox(const Value& v, ConversionScope&) {                           \
            if (v.type == code) return v.MEMBER;                                     \
            throw ConversionFailure{#T};                                             \
        }                                                                            \
    };
// The CG geometry names are aliases of the NS types, so these traits serve them as well.
VM_OBJC_EXACT_TRAITS(NSRange, Range, range)
VM_OBJC_EXACT_TRAITS(NSPoint, Point, point)
VM_OBJC_EXACT_TRAITS(NSSize, Size, size)
VM_OBJC_EXACT_TRAITS(NSRect, Rect, rect)
#undef VM_OBJC_EXACT_TRAITS

// Untyped pointers; an object or a C string may be handed where one is expected.
template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_same_v<T, void*> || std::is_same_v<T, const void*>>> {
    static constexpr TypeCode code = TypeCode::Pointer;
    static Value box(T v) { Value r; r.type = code; r.p = v; return r; }
    static T unbox(const Value& v, ConversionScope&) {
        switch (v.type) {
        case TypeCode::Null: return nullptr;
        case TypeCode::Pointer: return const_cast<void*>(v.p);
        // Hands over the address without retaining the object. Integers and C++ strings are
        // refused, so a literal 0 does not pass as a null pointer.
        case TypeCode::Object: return v.o;
        case TypeCode::CString: return const_cast<char*>(v.c);
        default: throw ConversionFailure{"pointer"};
        }
    }
};

// The value a method result makes: strings a method hands back are kept in the value.
template <class T>
Value BoxResult(T&& v) {
    using D = std::decay_t<T>;
    // The method's string may be a temporary or a view of one, so its text is copied into the
    // value. Other results, const char* among them, are boxed without a copy of what they point
    // to.
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        Value r;
        r.type = TypeCode::StdString;
        r.ownsText = true;
        r.text = std::string(v);
        return r;
    } else {
        return ValueTraits<D>::box(v);
    }
}

template <class T>
Value BoxArgument(const T& v) {
    // The literal "abc" deduces T as char[4]. Decay would make that char*, which cannot take the
    // const characters, so const char* is named outright.
    if constexpr (std::is_array_v<T>) return ValueTraits<const char*>::box(v);   // a string literal
    else return ValueTraits<std::decay_t<T>>::box(v);
}

} // namespace objc
