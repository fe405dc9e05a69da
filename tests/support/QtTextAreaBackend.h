#pragma once
// A text-area backend over a plain Qt text edit, for tests of the framework's text area
// that run without the AppKit layer. The program always uses the AppKit layer's backend.
#include <QPointer>
#include <QTextCharFormat>
#include <memory>

#include "platform/framework/TextAreaBackend.h"

class QTextEdit;

namespace vmtest {

using fw::Color;
using fw::TextAreaBackendEvents;
using fw::TextStyle;

class QtTextAreaBackend : public fw::TextAreaBackend {
public:
    QtTextAreaBackend();
    ~QtTextAreaBackend() override;

    void* Widget() override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    int64_t Length() const override;
    int64_t SelStart() const override;
    int64_t SelLength() const override;
    void SetSelection(int64_t start, int64_t length) override;
    std::string SelText() const override;
    void ReplaceSelection(const std::string& text) override;
    TextStyle SelectionStyle() const override;
    void ApplyToSelection(const TextStyle& style) override;
    void ApplyToAll(const TextStyle& style) override;
    TextStyle TypingStyle() const override;
    void SetTypingStyle(const TextStyle& style) override;
    int64_t LineNumber(int64_t position) const override;
    Color BackgroundColor() const override;
    void SetBackgroundColor(Color c) override;
    void SetReadOnly(bool v) override;
    void SetScrollbars(bool horizontal, bool vertical) override;
    void SetHasBorder(bool v) override;
    void SetAllowTabs(bool v) override;
    void SetFocus() override;
    void ShowStandardContextMenu(int x, int y) override;

    class Editor;
    const TextAreaBackendEvents& sink() const { return events(); }
    // Typing style waiting for the next typed text while a selection is up.
    QTextCharFormat pendingTyping;
    void takeSelectionChange();
    void applyPendingTyping();

private:
    const QString& plain() const;
    QPointer<Editor> edit_;
    mutable QString plain_;
    mutable bool plainValid_ = false;
    mutable int64_t length_ = 0;
    int64_t lastStart_ = -1, lastLength_ = -1;
};

// Makes this the backend of the text areas made while it lives; the factory is cleared after.
class UseQtTextAreaBackend {
public:
    UseQtTextAreaBackend();
    ~UseQtTextAreaBackend();
    UseQtTextAreaBackend(const UseQtTextAreaBackend&) = delete;
    UseQtTextAreaBackend& operator=(const UseQtTextAreaBackend&) = delete;
};

} // namespace vmtest
