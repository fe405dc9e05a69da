#pragma once
// The built-in classes (NSObject, NSString, NSResponder) and Foundation's
// functions over classes, selectors and strings.
#include <cstddef>
#include <string>

#include "platform/objc/Object.h"
#include "platform/objc/String.h"
#include "platform/objc/Types.h"

namespace objc {

// Installs NSObject, NSString and NSResponder once; the lookups below do it by themselves.
void EnsureFoundationClasses();
Class NSObjectClass();
Class NSStringClass();
Class NSResponderClass();

// The registered class of that name, or nil (also for nil, "" and non-string objects).
Class NSClassFromString(const Object* name);
Class NSClassFromString(const char* name);
Class NSClassFromString(const std::string& name);
Class NSClassFromString(std::nullptr_t);
// The selector of that name; nil for nil or "".
SEL NSSelectorFromString(const Object* name);
SEL NSSelectorFromString(const char* name);
SEL NSSelectorFromString(std::nullptr_t);
// A constant string (never freed; releasing it does nothing); nil for nil.
String* NSStringFromSelector(SEL sel);
String* NSStringFromClass(Class cls);

// The text `description` answers; "(null)" for nil.
std::string Description(const Object* o);

} // namespace objc
