/*
 * Shows the selection's list style as a row of a style table, and turns the chosen row back into a
 * QTextListFormat. One index serves the table from FormattingBar::ListStyles(), the list widget
 * and Answer::style, so the three must keep the same order. Choosing a row fills in that row's
 * number texts, which the user can then overwrite before Apply passes the format to
 * SelectionFormat::setList.
 */
#include "platform/appkit/ListPanel.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "platform/appkit/FormattingBar.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"

namespace appkit {

namespace {

// Qt's list styles are negative and count downwards: bullets are -1 to -3, decimal is -4 and upper
// roman is -8. That is why decimal is the upper bound here.
bool isNumbered(int style) {
    return style <= int(QTextListFormat::ListDecimal) && style >= int(QTextListFormat::ListUpperRoman);
}

} // namespace

ListPanel& ListPanel::Shared() {
    static QPointer<ListPanel> panel;
    if (!panel) panel = new ListPanel();
    return *panel;
}

ListPanel::ListPanel() : ToolPanel("ListPanel", QStringLiteral("リスト")) {
    styles_ = new QListWidget(this);
    styles_->setObjectName("ListPanelStyles");
    for (const auto& s : FormattingBar::ListStyles()) styles_->addItem(s.caption);
    body()->addWidget(styles_);
    auto* form = new QFormLayout;
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName("ListPanelPrefix");
    suffix_ = new QLineEdit(this);
    suffix_->setObjectName("ListPanelSuffix");
    form->addRow(QStringLiteral("番号の前:"), prefix_);
    form->addRow(QStringLiteral("番号の後:"), suffix_);
    body()->addLayout(form);
    addButtons(QStringLiteral("適用"));
    connect(styles_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item.
        if (row < 0 || row >= int(FormattingBar::ListStyles().size())) return;
        const auto& s = FormattingBar::ListStyles()[size_t(row)];
        prefix_->setText(s.prefix);
        suffix_->setText(s.suffix);
        prefix_->setEnabled(isNumbered(s.style));
        suffix_->setEnabled(isNumbered(s.style));
    });
}

void ListPanel::orderFront(NSTextView& view) {
    Answer shown;
    if (const auto f = SelectionFormat::listFormat(view)) {
        const auto& styles = FormattingBar::ListStyles();
        // Row 0 means no list, so the search starts at 1. Rows may share a style and differ in
        // prefix: the first with both equal wins, else the last with the style stays chosen.
        for (size_t i = 1; i < styles.size(); ++i)
            if (styles[i].style == f->style()) {
                shown.style = int(i);
                if (styles[i].prefix == f->numberPrefix()) break;
            }
        shown.prefix = f->numberPrefix();
        shown.suffix = f->numberSuffix();
    }
    setFields(shown);
    show(view);
    takeAnswer(view, shown, &ListPanel::Apply);
}

// No current row (-1) reads as 0, no list.
ListPanel::Answer ListPanel::fields() const { return {std::max(0, styles_->currentRow()), prefix_->text(), suffix_->text()}; }

void ListPanel::setFields(const Answer& a) {
    // The row goes first: changing it runs the handler that writes the table's own prefix and
    // suffix, which would otherwise overwrite the answer's texts.
    styles_->setCurrentRow(a.style);
    prefix_->setText(a.prefix);
    suffix_->setText(a.suffix);
}

bool ListPanel::applyFields() {
    NSTextView* v = target();
    return v && Apply(*v, fields());
}

bool ListPanel::Apply(NSTextView& view, const Answer& a) {
    const auto& styles = FormattingBar::ListStyles();
    if (!view.document() || a.style < 0 || a.style >= int(styles.size())) return false;
    if (a.style == 0) {
        SelectionFormat::setList(view, std::nullopt);
        return true;
    }
    QTextListFormat f;
    f.setStyle(QTextListFormat::Style(styles[size_t(a.style)].style));
    // Bullets ignore the prefix and suffix of the answer.
    if (isNumbered(f.style())) {
        f.setNumberPrefix(a.prefix);
        f.setNumberSuffix(a.suffix);
    }
    SelectionFormat::setList(view, f);
    return true;
}

} // namespace appkit
