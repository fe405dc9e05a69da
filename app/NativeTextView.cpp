#include "app/NativeTextView.h"

#include "platform/objc/MessageSend.h"

namespace NativeTextView {

using objc::sel;

namespace {

// The setter is plain text until run time, so a misspelled name or a missing colon still compiles
// and fails only when the message is sent. It must take a single BOOL.
void set(objc::id view, const char* setter, bool on) {
    objc::msgSend<void>(view, sel(setter), on ? objc::YES : objc::NO);
}

} // namespace

objc::id Of(objc::id scrollView) { return objc::msgSend<objc::id>(scrollView, sel("documentView")); }

// An empty text gives "" and not nullopt, so callers can tell an empty view from one without a
// string. The nil test comes first because there is nothing to ask otherwise.
std::optional<std::string> String(objc::id view) {
    if (!view || !objc::RespondsToSelector(view, sel("string"))) return std::nullopt;
    return objc::msgSend<std::string>(view, sel("string"));
}

// The text view's RTF and PDF results are new objects: the caller holds their reference.
objc::Ref<> RTFFromRange(objc::id view, objc::NSRange range) {
    // adopt takes over the reference the result already carries.
    return objc::Ref<>::adopt(objc::msgSend<objc::id>(view, sel("RTFFromRange:"), range));
}

bool WriteRTFDToFile(objc::id view, const std::string& nativePath, bool atomically) {
    return objc::msgSend<objc::BOOL>(view, sel("writeRTFDToFile:atomically:"), nativePath,
                                     atomically ? objc::YES : objc::NO);
}

// On success the file's contents replace the whole text of the view, not just the selection.
bool ReadRTFDFromFile(objc::id view, const std::string& nativePath) {
    return objc::msgSend<objc::BOOL>(view, sel("readRTFDFromFile:"), nativePath);
}

std::string LeftOutOfLastRead(objc::id view) {
    if (!view || !objc::RespondsToSelector(view, sel("leftOutOfLastRead"))) return {};
    return objc::msgSend<std::string>(view, sel("leftOutOfLastRead"));
}

objc::NSRect Bounds(objc::id view) { return objc::msgSend<objc::NSRect>(view, sel("bounds")); }

// The rectangle is in the view's own coordinates, so passing Bounds(view) covers the whole view
// rather than the part scrolled into sight.
objc::Ref<> DataWithPDFInsideRect(objc::id view, objc::NSRect rect) {
    return objc::Ref<>::adopt(objc::msgSend<objc::id>(view, sel("dataWithPDFInsideRect:"), rect));
}

// NSTextView ties this to the next setting: turning rich text off also turns graphics import off,
// and turning graphics import on turns rich text on. The order of the two calls therefore matters
// when their values differ.
void SetRichText(objc::id view, bool on) { set(view, "setRichText:", on); }
void SetImportsGraphics(objc::id view, bool on) { set(view, "setImportsGraphics:", on); }
void SetUsesFontPanel(objc::id view, bool on) { set(view, "setUsesFontPanel:", on); }
void SetAllowsUndo(objc::id view, bool on) { set(view, "setAllowsUndo:", on); }
void SetAllowsDocumentBackgroundColorChange(objc::id view, bool on) {
    set(view, "setAllowsDocumentBackgroundColorChange:", on);
}
void SetDrawsBackground(objc::id view, bool on) { set(view, "setDrawsBackground:", on); }
void SetUsesInspectorBar(objc::id view, bool on) { set(view, "setUsesInspectorBar:", on); }
void SetRulerVisible(objc::id view, bool on) { set(view, "setRulerVisible:", on); }
void SetUsesFindBar(objc::id view, bool on) { set(view, "setUsesFindBar:", on); }
void SetUsesFindPanel(objc::id view, bool on) { set(view, "setUsesFindPanel:", on); }
void SetIncrementalSearchingEnabled(objc::id view, bool on) { set(view, "setIncrementalSearchingEnabled:", on); }
void SetContinuousSpellCheckingEnabled(objc::id view, bool on) { set(view, "setContinuousSpellCheckingEnabled:", on); }
void SetGrammarCheckingEnabled(objc::id view, bool on) { set(view, "setGrammarCheckingEnabled:", on); }
void SetAutomaticSpellingCorrectionEnabled(objc::id view, bool on) {
    set(view, "setAutomaticSpellingCorrectionEnabled:", on);
}
void SetAutomaticTextReplacementEnabled(objc::id view, bool on) {
    set(view, "setAutomaticTextReplacementEnabled:", on);
}
void SetAutomaticQuoteSubstitutionEnabled(objc::id view, bool on) {
    set(view, "setAutomaticQuoteSubstitutionEnabled:", on);
}
void SetAutomaticDashSubstitutionEnabled(objc::id view, bool on) {
    set(view, "setAutomaticDashSubstitutionEnabled:", on);
}
void SetSmartInsertDeleteEnabled(objc::id view, bool on) { set(view, "setSmartInsertDeleteEnabled:", on); }
void SetAutomaticLinkDetectionEnabled(objc::id view, bool on) { set(view, "setAutomaticLinkDetectionEnabled:", on); }
void SetAutomaticDataDetectionEnabled(objc::id view, bool on) { set(view, "setAutomaticDataDetectionEnabled:", on); }
// The view does not retain its delegate, so the owner must keep it alive or set nil before it
// goes.
void SetDelegate(objc::id view, objc::id delegate) { objc::msgSend<void>(view, sel("setDelegate:"), delegate); }
// Location and length count UTF-16 units, not bytes of a std::string, and the range must lie
// within the text. For example, {3, 0} puts the insertion point after the third unit.
void SetSelectedRange(objc::id view, objc::NSRange range) {
    objc::msgSend<void>(view, sel("setSelectedRange:"), range);
}
void SetLayoutOrientation(objc::id view, objc::NSInteger orientation) {
    objc::msgSend<void>(view, sel("setLayoutOrientation:"), orientation);
}

void StartSpeaking(objc::id view, const std::string& text) { objc::msgSend<void>(view, sel("startSpeaking:"), text); }
void StopSpeaking(objc::id view) { PerformAction(view, "stopSpeaking:"); }
void Yank(objc::id view) { PerformAction(view, "yank:"); }
void Print(objc::id view) { PerformAction(view, "print:"); }
// Takes a real sender because the view reads the sender's tag to decide which find operation to
// run.
void PerformFindPanelAction(objc::id view, objc::id sender) {
    objc::msgSend<void>(view, sel("performFindPanelAction:"), sender);
}
// Sent straight to this view and not along the responder chain, so the view itself must implement
// the action. The name needs its trailing colon, since a sender argument is passed.
void PerformAction(objc::id view, const char* action) { objc::msgSend<void>(view, sel(action), objc::nil); }

} // namespace NativeTextView

namespace NativeData {

// Sizes the string first and lets the data object copy into it: a length of 5 gives five zero
// bytes that are then overwritten. Zero bytes inside the data survive because the length is
// explicit, and empty data skips the copy.
std::string Bytes(objc::id data) {
    if (!data) return {};
    const auto n = objc::msgSend<objc::NSUInteger>(data, objc::sel("length"));
    std::string bytes(n, '\0');
    if (n > 0) objc::msgSend<void>(data, objc::sel("getBytes:length:"), static_cast<void*>(bytes.data()), n);
    return bytes;
}

} // namespace NativeData
