#pragma once
// The table panel: puts a table of rows and columns in place of the selection,
// the full width of the text, with a thin border; the caret goes to its first cell.

#include "platform/appkit/ToolPanel.h"

class QSpinBox;

namespace appkit {

class TablePanel : public ToolPanel {
    Q_OBJECT
public:
    struct Answer {
        int rows = 2;
        int columns = 2;
    };
    static constexpr int kMost = 100;
    static TablePanel& Shared();

    void orderFront(NSTextView& view);
    Answer fields() const;
    void setFields(const Answer& a);
    bool applyFields() override;
    static bool Apply(NSTextView& view, const Answer& a);

private:
    TablePanel();
    QSpinBox* rows_ = nullptr;
    QSpinBox* columns_ = nullptr;
};

} // namespace appkit
