#pragma once
// The text view behind a text area, and the messages the system code sends it to read and
// write documents: one place per selector. Results that are new objects come held in a Ref.
#include <optional>
#include <string>

#include "platform/objc/Ref.h"
#include "platform/objc/Types.h"

namespace NativeTextView {

// The scroll view's documentView: the text view; nil for nil.
objc::id Of(objc::id scrollView);
// The whole text in the view's own units; nullopt when the view has no string.
std::optional<std::string> String(objc::id view);
objc::Ref<> RTFFromRange(objc::id view, objc::NSRange range);
bool WriteRTFDToFile(objc::id view, const std::string& nativePath, bool atomically);
bool ReadRTFDFromFile(objc::id view, const std::string& nativePath);
objc::NSRect Bounds(objc::id view);
objc::Ref<> DataWithPDFInsideRect(objc::id view, objc::NSRect rect);

} // namespace NativeTextView

namespace NativeData {

// The bytes of an NSData; "" for nil.
std::string Bytes(objc::id data);

} // namespace NativeData
