#pragma once
// The Text Input Sources functions. A copy answers a new source (one reference,
// released with CFRelease) or nullptr when the system has none; selecting
// nullptr does nothing and answers paramErr.
//
//   TISInputSourceRef ja = TISCopyInputSourceForLanguage(CFSTR("ja"));
//   TISSelectInputSource(ja);
//   CFRelease(ja);
#include <memory>

#include "platform/inputsource/Backend.h"
#include "platform/inputsource/InputSource.h"
#include "platform/objc/CoreFoundation.h"

namespace inputsource {

using TISInputSourceRef = InputSource*;
using objc::CFRelease;
using objc::CFRetain;

// `language` is a language code: "ja", "ja-JP" and "ja_JP" all ask for Japanese.
TISInputSourceRef TISCopyInputSourceForLanguage(objc::CFStringRef language);
TISInputSourceRef TISCopyCurrentASCIICapableKeyboardInputSource();
OSStatus TISSelectInputSource(TISInputSourceRef source);
// The two copies, held: the source is released with the last Ref.
objc::Ref<InputSource> CurrentASCIICapableKeyboardInputSource();
objc::Ref<InputSource> InputSourceForLanguage(objc::CFStringRef language);

// The backend of the services: the session's input method (found and switched off the
// GUI thread), made on first use, unless a test put another in place.
std::shared_ptr<Backend> CurrentBackend();

} // namespace inputsource
