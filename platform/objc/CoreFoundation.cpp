/*
 * Offers reference counting, comparison and string functions in Core Foundation's style over the
 * runtime's own objects. Text is held as UTF-8, so the create functions check or convert their
 * input and the read functions give UTF-8 bytes or refuse. A string from the CFStringCreateWith
 * functions belongs to the caller, who has to release it, while ConstantString shares one immortal
 * string per literal text.
 */
#include "platform/objc/CoreFoundation.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/objc/MessageSend.h"
#include "platform/objc/TextEncoding.h"

namespace objc {

CFTypeRef CFRetain(CFTypeRef object) { return object ? object->retain() : nullptr; }

void CFRelease(CFTypeRef object) {
    if (object) object->release();
}

CFIndex CFGetRetainCount(CFTypeRef object) { return object ? object->retainCount() : 0; }

Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    static const SEL isEqual = sel_registerName("isEqual:");
    // Equal pointers, two nils included, are settled before any message is sent; otherwise
    // isEqual: of the first object decides, so a class's own override counts.
    if (a == b) return true;
    if (!a || !b) return false;
    return msgSend<BOOL>(a, isEqual, b) != NO;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cString, CFStringEncoding encoding) {
    if (!cString) return nullptr;
    std::string_view bytes(cString);
    switch (encoding) {
    case kCFStringEncodingUTF8:
        return unicode::IsValidUTF8(bytes) ? new String(std::string(bytes)) : nullptr;
    case kCFStringEncodingASCII:
        // The bytes are read as unsigned because a signed char of 0x80 or more would be negative
        // and slip past the test.
        for (unsigned char b : bytes)
            if (b >= 0x80) return nullptr;
        return new String(std::string(bytes));
    case kCFStringEncodingISOLatin1:
        return new String(unicode::Latin1ToUTF8(bytes));
    default:
        return nullptr;   // not an encoding this layer reads
    }
}

Ref<String> CFStringCreateHeld(const std::string& utf8) {
    return Ref<String>::adopt(CFStringCreateWithCString(kCFAllocatorDefault, utf8.c_str(), kCFStringEncodingUTF8));
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* characters, CFIndex count) {
    // A negative count must be refused before the cast to size_t makes it a huge length. A null
    // pointer with count 0 gives an empty string.
    if (count < 0 || (!characters && count > 0)) return nullptr;
    return new String(unicode::UTF16ToUTF8(std::u16string_view(characters, std::size_t(count))));
}

CFIndex CFStringGetLength(CFStringRef string) { return string ? CFIndex(string->length()) : 0; }

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
    if (!string || !buffer || bufferSize <= 0) return false;
    const std::string& text = string->utf8();
    if (encoding == kCFStringEncodingASCII) {
        for (unsigned char b : text)
            if (b >= 0x80) return false;
    } else if (encoding != kCFStringEncodingUTF8) {
        return false;
    }
    // The size includes the terminating NUL: abc needs a buffer of 4, and with 3 nothing is
    // written.
    if (CFIndex(text.size()) + 1 > bufferSize) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding) {
    if (!string || encoding != kCFStringEncodingUTF8) return nullptr;
    // The pointer is into the string's own text, so it is good only while that string lives.
    return string->utf8().c_str();
}

CFStringRef ConstantString(const char* literal) {
    struct Table {
        std::mutex mutex;
        std::unordered_map<std::string_view, String*> byText;   // keys view the strings' own text
    };
    static Table* table = new Table;   // constants outlive static teardown
    std::string_view key(literal ? literal : "");
    std::lock_guard lock(table->mutex);
    auto it = table->byText.find(key);
    if (it != table->byText.end()) return it->second;
    auto* s = NewImmortal<String>(unicode::SanitizeUTF8(key));
    // The sanitised text may differ from the key, so the key is kept separately.
    static std::deque<std::string>* keys = new std::deque<std::string>;
    // A deque leaves its elements in place as it grows, so the map's views stay valid. The copy is
    // needed because the caller's buffer may be temporary, and keying by the raw text lets a
    // literal that sanitising changed be found again.
    keys->emplace_back(key);
    table->byText.emplace(std::string_view(keys->back()), s);
    return s;
}

} // namespace objc
