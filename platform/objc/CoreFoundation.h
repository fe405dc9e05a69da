#pragma once
// Core Foundation as far as the bridge needs it: reference counting of any
// native object, and strings (the same objects as NSString).
#include <cstdint>

#include <string>

#include "platform/objc/Object.h"
#include "platform/objc/Ref.h"
#include "platform/objc/String.h"

namespace objc {

using CFTypeRef = const Object*;
using CFStringRef = String*;   // not const, so that it passes where an id is taken
using CFMutableStringRef = String*;
using CFIndex = long;
using Boolean = unsigned char;
using UniChar = char16_t;
using CFAllocatorRef = const void*;
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

using CFStringEncoding = std::uint32_t;
inline constexpr CFStringEncoding kCFStringEncodingMacRoman = 0;
inline constexpr CFStringEncoding kCFStringEncodingISOLatin1 = 0x0201;
inline constexpr CFStringEncoding kCFStringEncodingASCII = 0x0600;
inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

// Both accept nil and then do nothing (CFRetain answers nil).
CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
Boolean CFEqual(CFTypeRef a, CFTypeRef b);

// A new string, or nil for a null pointer or bytes that are not valid in the encoding.
CFStringRef CFStringCreateWithCString(CFAllocatorRef allocator, const char* cString, CFStringEncoding encoding);
// The same string from UTF-8, held for the caller: it goes with the last Ref.
Ref<String> CFStringCreateHeld(const std::string& utf8);
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef allocator, const UniChar* characters, CFIndex count);
CFIndex CFStringGetLength(CFStringRef string);   // UTF-16 units; 0 for nil
// Copies the text with a terminating NUL; false when it does not fit or cannot be encoded.
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);
const char* CFStringGetCStringPtr(CFStringRef string, CFStringEncoding encoding);   // UTF-8 only

// The interned constant for a literal; CFSTR caches it at the call site as well.
CFStringRef ConstantString(const char* literal);

} // namespace objc

#define CFSTR(literal)                                                                     \
    ([]() -> ::objc::CFStringRef {                                                         \
        static const ::objc::CFStringRef constant = ::objc::ConstantString("" literal);   \
        return constant;                                                                   \
    }())
