#include "platform/appkit/TablePanel.h"

#include <QFormLayout>
#include <QPointer>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "platform/appkit/DigitsValidator.h"
#include "platform/appkit/NSTextView.h"
#include "platform/richtext/QtFormats.h"

namespace appkit {

TablePanel& TablePanel::Shared() {
    static QPointer<TablePanel> panel;
    // Builds the panel again if the earlier one was destroyed, since QPointer is null then.
    if (!panel) panel = new TablePanel();
    return *panel;
}

TablePanel::TablePanel() : ToolPanel("TablePanel", QStringLiteral("表")) {
    auto* form = new QFormLayout;
    rows_ = new QSpinBox(this);
    rows_->setObjectName("TablePanelRows");
    rows_->setRange(1, kMost);
    columns_ = new QSpinBox(this);
    columns_->setObjectName("TablePanelColumns");
    columns_->setRange(1, kMost);
    DigitsValidator::Install(rows_);
    DigitsValidator::Install(columns_);
    form->addRow(QStringLiteral("行:"), rows_);
    form->addRow(QStringLiteral("列:"), columns_);
    body()->addLayout(form);
    addButtons(QStringLiteral("挿入"));
    setFields({});
}

void TablePanel::orderFront(NSTextView& view) {
    const Answer shown = fields();
    show(view);
    rows_->setFocus(Qt::OtherFocusReason);
    takeAnswer(view, shown, &TablePanel::Apply);
}

TablePanel::Answer TablePanel::fields() const { return {rows_->value(), columns_->value()}; }

void TablePanel::setFields(const Answer& a) {
    rows_->setValue(a.rows);
    columns_->setValue(a.columns);
}

bool TablePanel::applyFields() {
    NSTextView* v = target();
    return v && Apply(*v, fields());
}

bool TablePanel::Apply(NSTextView& view, const Answer& a) {
    if (!view.document() || !view.flag(TextViewSetting::Editable)) return false;
    if (a.rows < 1 || a.columns < 1 || a.rows > kMost || a.columns > kMost) return false;
    QTextCursor c = view.textCursor();
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderBrush(QColor(140, 140, 140));
    f.setCellPadding(4);
    f.setCellSpacing(0);
    f.setBorderCollapse(true);
    // the widths a save gives it, not the ones Qt would pick from what is typed in
    rt::EvenColumnWidths(f, a.columns);
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    // The table goes in at the caret, splitting its paragraph; a side of the split that
    // holds no text is no paragraph of the document (an empty paragraph: the table takes
    // its place).
    const bool nothingBefore = c.atBlockStart();
    const bool nothingAfter = c.atBlockEnd();
    QTextTable* table = c.insertTable(a.rows, a.columns, f);
    if (nothingBefore) {
        // Qt keeps an empty block before a table (it draws it under the table): not saved
        QTextCursor lead(c.document());
        lead.setPosition(table->firstPosition() - 1);
        QTextBlockFormat bf = lead.blockFormat();
        bf.setProperty(rt::TableLead, true);
        lead.setBlockFormat(bf);
        if (QTextList* list = lead.block().textList()) list->remove(lead.block());
    }
    if (nothingAfter) {
        // the empty rest after the table goes, unless the document ends with it
        QTextCursor rest(c.document());
        rest.setPosition(table->lastPosition() + 1);
        const QTextBlock after = rest.block();
        if (after.length() == 1 && after.next().isValid() && QTextCursor(after.next()).currentFrame() == rest.currentFrame())
            rest.deleteChar();
    }
    c.endEditBlock();
    view.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    return true;
}

} // namespace appkit
