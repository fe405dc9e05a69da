/*
 * Holds the parts of value conversion that need the full string and class types, which the
 * templates in the header reach through plain functions. It names types for failure messages and
 * keeps the temporaries of a call until its scope ends.
 */
#include "platform/objc/Value.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

#include "platform/objc/ClassRecord.h"
#include "platform/objc/SelectorRecord.h"
#include "platform/objc/String.h"

namespace objc {

const char* TypeName(TypeCode code) {
    switch (code) {
    case TypeCode::Void: return "void";
    case TypeCode::Null: return "nil";
    case TypeCode::Bool: return "BOOL";
    case TypeCode::Int: return "integer";
    case TypeCode::UInt: return "unsigned integer";
    case TypeCode::Float: return "float";
    case TypeCode::Double: return "double";
    case TypeCode::Object: return "id";
    case TypeCode::Selector: return "SEL";
    case TypeCode::CString: return "C string";
    case TypeCode::StdString: return "std::string";
    case TypeCode::Range: return "NSRange";
    case TypeCode::Point: return "NSPoint";
    case TypeCode::Size: return "NSSize";
    case TypeCode::Rect: return "NSRect";
    case TypeCode::Pointer: return "pointer";
    }
    // Reached only by a code outside the enumeration.
    return "?";
}

ConversionScope::~ConversionScope() {
    for (Object* o : objects_) o->release();
}

Object* ConversionScope::keep(Object* madeForCall) {
    // Null is not stored, so the destructor can release without a check.
    if (madeForCall) objects_.push_back(madeForCall);
    return madeForCall;
}

const char* ConversionScope::keep(std::string text) {
    // Growing a deque at its end does not move its elements, so pointers returned earlier stay
    // valid. In a vector, a reallocation could move short strings that hold their characters
    // inline.
    texts_.push_back(std::move(text));
    return texts_.back().c_str();
}

namespace detail {

std::string DescribeValue(const Value& v) {
    switch (v.type) {
    case TypeCode::Object:
        if (!v.o) return "nil";
        return std::string(v.o->isClassObject() ? "the class " : "an object of class ") + object_getClassName(v.o);
    case TypeCode::Selector: return std::string("SEL ") + sel_getName(v.s);
    default: return TypeName(v.type);
    }
}

// The demangled text is allocated with malloc, hence std::free as the deleter. When demangling
// fails, the raw type name is returned.
std::string DemangledName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

Object* TemporaryString(const Value& v, ConversionScope& scope) {
    // A null C string stands for nil, while an empty one still makes a string object.
    if (v.type == TypeCode::CString && !v.c) return nullptr;
    // MakeString returns one reference, which the scope takes over and releases.
    return scope.keep(MakeString(v.stringView()));
}

// The pointer refers to the object's own text and is good only while that object lives.
const std::string* StringObjectText(const Object* o) {
    auto* s = dynamic_cast<const String*>(o);
    return s ? &s->utf8() : nullptr;
}

} // namespace detail

} // namespace objc
