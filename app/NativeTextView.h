#pragma once
// The text view behind a text area, and the messages the system code sends it: its
// settings, its own tools and panels, and reading and writing documents; one place per
// selector. Results that are new objects come held in a Ref.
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
// What limits left out of the file of the last successful read: Japanese sentences, one a
// line; "" when nothing was.
std::string LeftOutOfLastRead(objc::id view);
objc::NSRect Bounds(objc::id view);
objc::Ref<> DataWithPDFInsideRect(objc::id view, objc::NSRect rect);

// Settings.
void SetRichText(objc::id view, bool on);
void SetImportsGraphics(objc::id view, bool on);
void SetUsesFontPanel(objc::id view, bool on);
void SetAllowsUndo(objc::id view, bool on);
void SetAllowsDocumentBackgroundColorChange(objc::id view, bool on);
void SetDrawsBackground(objc::id view, bool on);
void SetUsesInspectorBar(objc::id view, bool on);
void SetRulerVisible(objc::id view, bool on);
void SetUsesFindBar(objc::id view, bool on);
void SetUsesFindPanel(objc::id view, bool on);
void SetIncrementalSearchingEnabled(objc::id view, bool on);
void SetContinuousSpellCheckingEnabled(objc::id view, bool on);
void SetGrammarCheckingEnabled(objc::id view, bool on);
void SetAutomaticSpellingCorrectionEnabled(objc::id view, bool on);
void SetAutomaticTextReplacementEnabled(objc::id view, bool on);
void SetAutomaticQuoteSubstitutionEnabled(objc::id view, bool on);
void SetAutomaticDashSubstitutionEnabled(objc::id view, bool on);
void SetSmartInsertDeleteEnabled(objc::id view, bool on);
void SetAutomaticLinkDetectionEnabled(objc::id view, bool on);
void SetAutomaticDataDetectionEnabled(objc::id view, bool on);
void SetDelegate(objc::id view, objc::id delegate);
void SetSelectedRange(objc::id view, objc::NSRange range);
// 0 horizontal, 1 vertical.
void SetLayoutOrientation(objc::id view, objc::NSInteger orientation);

// Actions, each with a nil sender.
void StartSpeaking(objc::id view, const std::string& text);
void StopSpeaking(objc::id view);
void Yank(objc::id view);
void Print(objc::id view);
void PerformFindPanelAction(objc::id view, objc::id sender);
// An action the caller picks by name ("toggleRuler:", "orderFrontLinkPanel:", ...).
void PerformAction(objc::id view, const char* action);

} // namespace NativeTextView

namespace NativeData {

// The bytes of an NSData; "" for nil.
std::string Bytes(objc::id data);

} // namespace NativeData
