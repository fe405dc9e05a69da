#pragma once
// The link panel: makes the selection a link, edits the link the caret is in, or
// takes it away. At a caret with no link it puts the text in as a new link.
#include <optional>

#include "platform/appkit/ToolPanel.h"

class QLineEdit;

namespace appkit {

class LinkPanel : public ToolPanel {
    Q_OBJECT
public:
    struct Answer {
        QString url;
        QString text;          // what the link reads; at a caret, the text put in
        bool remove = false;   // take the link away
    };
    static LinkPanel& Shared();

    void orderFront(NSTextView& view);
    Answer fields() const;
    void setFields(const Answer& a);
    bool applyFields() override;
    // Applies an answer to a text view.
    static bool Apply(NSTextView& view, const Answer& a);
    // The link around the selection: its range and address.
    static std::optional<std::pair<std::pair<int, int>, QString>> LinkAt(const NSTextView& view);

    QLineEdit* urlField() const { return url_; }
    QLineEdit* textField() const { return text_; }

private:
    LinkPanel();
    QLineEdit* url_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace appkit
