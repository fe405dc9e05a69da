/*
 * Stores text as UTF-8 and counts its UTF-16 length at construction; the UTF-16 copy is made on
 * the first access that needs it. Indexes are checked against the stored length before that copy
 * is read.
 */
#include "platform/objc/String.h"

#include "platform/objc/Exceptions.h"
#include "platform/objc/Foundation.h"
#include "platform/objc/TextEncoding.h"

namespace objc {

String::String() : Object(NSStringClass()), utf16Length_(0) {}

// utf8_ is declared before utf16Length_, so it is filled before the length is counted from it.
String::String(std::string validUtf8)
    : Object(NSStringClass()), utf8_(std::move(validUtf8)), utf16Length_(unicode::UTF16Length(utf8_)) {}

const std::u16string& String::utf16() const {
    std::call_once(utf16Once_, [this] { utf16_ = unicode::UTF8ToUTF16(utf8_); });
    return utf16_;
}

unichar String::characterAt(std::size_t index) const {
    if (index >= utf16Length_)
        throw RangeError("-[NSString characterAtIndex:]: index " + std::to_string(index) +
                         " beyond bounds " + std::to_string(utf16Length_));
    return utf16()[index];
}

std::string String::substring(NSRange r) const {
    // Subtracting avoids the overflow that location + length could have. With length 5, {5, 0}
    // passes and {4, 2} fails because 2 > 1.
    if (r.location > utf16Length_ || r.length > utf16Length_ - r.location)
        throw RangeError("-[NSString substringWithRange:]: range {" + std::to_string(r.location) + ", " +
                         std::to_string(r.length) + "} out of bounds; string length " +
                         std::to_string(utf16Length_));
    return unicode::UTF16ToUTF8(std::u16string_view(utf16()).substr(r.location, r.length));
}

String* MakeString(std::string_view utf8) { return new String(unicode::SanitizeUTF8(utf8)); }

std::string ToString(const Object* o) {
    if (!o) return {};
    if (auto* s = dynamic_cast<const String*>(o)) return s->utf8();
    return Description(o);
}

} // namespace objc
