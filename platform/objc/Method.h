#pragma once
// One method of a class: its selector, its declared types and its function.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/objc/Value.h"

namespace objc {

// Converts the arguments to the method's own types, runs it, boxes its result.
// What the conversions make (string objects, terminated copies) goes into
// `scope`, which the sender keeps until it has converted the result.
using Imp = std::function<Value(Object* self, SEL cmd, const Value* args, std::size_t count, ConversionScope& scope)>;

struct Method {
    SEL selector = nullptr;
    std::vector<TypeCode> argumentTypes;
    TypeCode resultType = TypeCode::Void;
    bool resultOwned = false;   // the object result carries a reference for the caller
    Class owner = nullptr;
    bool classSide = false;
    Imp imp;
};

} // namespace objc
