#pragma once
// The list panel: a bullet or numbered list style for the paragraphs of the
// selection, with the text before and after the number, or no list.

#include "platform/appkit/ToolPanel.h"

class QLineEdit;
class QListWidget;

namespace appkit {

class ListPanel : public ToolPanel {
    Q_OBJECT
public:
    struct Answer {
        int style = 0;   // an index of FormattingBar::ListStyles(); 0 takes the list away
        QString prefix, suffix;
    };
    static ListPanel& Shared();

    void orderFront(NSTextView& view);
    Answer fields() const;
    void setFields(const Answer& a);
    bool applyFields() override;
    static bool Apply(NSTextView& view, const Answer& a);

    QListWidget* styleList() const { return styles_; }

private:
    ListPanel();
    QListWidget* styles_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* suffix_ = nullptr;
};

} // namespace appkit
