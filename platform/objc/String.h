#pragma once
// The string object: NSString and CFStringRef are the same object. Immutable;
// the text is kept as UTF-8, lengths and indexes are in UTF-16 units.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/objc/Object.h"

namespace objc {

class String : public Object {
public:
    String();                                  // the empty string
    explicit String(std::string validUtf8);    // the caller has checked the bytes
    const std::string& utf8() const { return utf8_; }
    std::size_t length() const { return utf16Length_; }   // UTF-16 units
    const std::u16string& utf16() const;
    // RangeError outside the string.
    unichar characterAt(std::size_t index) const;
    std::string substring(NSRange utf16Range) const;
    bool equals(const String& other) const { return utf8_ == other.utf8_; }

private:
    std::string utf8_;
    std::size_t utf16Length_;
    mutable std::once_flag utf16Once_;
    mutable std::u16string utf16_;
};

using NSString = String;

// A new string (one reference, for the caller); invalid UTF-8 becomes U+FFFD.
String* MakeString(std::string_view utf8);
// The text of a string object; "" for nil, the description of any other object.
std::string ToString(const Object* o);

} // namespace objc
