#include "app/NativeTextView.h"

#include "platform/objc/MessageSend.h"

namespace NativeTextView {

using objc::sel;

objc::id Of(objc::id scrollView) { return objc::msgSend<objc::id>(scrollView, sel("documentView")); }

std::optional<std::string> String(objc::id view) {
    if (!view || !objc::RespondsToSelector(view, sel("string"))) return std::nullopt;
    return objc::msgSend<std::string>(view, sel("string"));
}

// The text view's RTF and PDF results are new objects: the caller holds their reference.
objc::Ref<> RTFFromRange(objc::id view, objc::NSRange range) {
    return objc::Ref<>::adopt(objc::msgSend<objc::id>(view, sel("RTFFromRange:"), range));
}

bool WriteRTFDToFile(objc::id view, const std::string& nativePath, bool atomically) {
    return objc::msgSend<objc::BOOL>(view, sel("writeRTFDToFile:atomically:"), nativePath,
                                     atomically ? objc::YES : objc::NO);
}

bool ReadRTFDFromFile(objc::id view, const std::string& nativePath) {
    return objc::msgSend<objc::BOOL>(view, sel("readRTFDFromFile:"), nativePath);
}

objc::NSRect Bounds(objc::id view) { return objc::msgSend<objc::NSRect>(view, sel("bounds")); }

objc::Ref<> DataWithPDFInsideRect(objc::id view, objc::NSRect rect) {
    return objc::Ref<>::adopt(objc::msgSend<objc::id>(view, sel("dataWithPDFInsideRect:"), rect));
}

} // namespace NativeTextView

namespace NativeData {

std::string Bytes(objc::id data) {
    if (!data) return {};
    const auto n = objc::msgSend<objc::NSUInteger>(data, objc::sel("length"));
    std::string bytes(n, '\0');
    if (n > 0) objc::msgSend<void>(data, objc::sel("getBytes:length:"), static_cast<void*>(bytes.data()), n);
    return bytes;
}

} // namespace NativeData
