#include "platform/appkit/TablePanel.h"

#include <QFormLayout>
#include <QPointer>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/appkit/DigitsValidator.h"
#include "platform/appkit/NSTextView.h"

namespace appkit {

TablePanel& TablePanel::Shared() {
    static QPointer<TablePanel> panel;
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
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    QTextTable* table = c.insertTable(a.rows, a.columns, f);
    c.endEditBlock();
    view.setTextCursor(table->cellAt(0, 0).firstCursorPosition());
    return true;
}

} // namespace appkit
