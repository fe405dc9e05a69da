/*
 * Shows one shared panel for line height and paragraph spacing and writes its values to the
 * selection. orderFront fills the fields from the paragraph where the selection starts, and
 * applyFields sends them through Apply to SelectionFormat::editBlocks. The fields hold points,
 * while the document holds units of 96 per inch, so values are converted both ways.
 */
#include "platform/appkit/SpacingPanel.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPointer>

#include "platform/appkit/DigitsValidator.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SelectionFormat.h"

namespace appkit {

namespace {

QDoubleSpinBox* spin(QWidget* parent, const char* name, double lo, double hi, double step, int decimals) {
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(name);
    s->setRange(lo, hi);
    s->setSingleStep(step);
    s->setDecimals(decimals);
    DigitsValidator::Install(s);
    return s;
}

} // namespace

SpacingPanel& SpacingPanel::Shared() {
    // The QPointer turns null if the panel is destroyed, and the next call then builds a new one.
    static QPointer<SpacingPanel> panel;
    if (!panel) panel = new SpacingPanel();
    return *panel;
}

SpacingPanel::SpacingPanel() : ToolPanel("SpacingPanel", QStringLiteral("スペース")) {
    auto* form = new QFormLayout;
    // The lower limit of 0.5 keeps the field clear of the zero height that Apply refuses.
    line_ = spin(this, "SpacingPanelLineHeight", 0.5, 10, 0.1, 2);
    before_ = spin(this, "SpacingPanelBefore", 0, 1000, 1, 1);
    after_ = spin(this, "SpacingPanelAfter", 0, 1000, 1, 1);
    form->addRow(QStringLiteral("行の高さ（倍）:"), line_);
    form->addRow(QStringLiteral("段落の前（ポイント）:"), before_);
    form->addRow(QStringLiteral("段落の後（ポイント）:"), after_);
    body()->addLayout(form);
    addButtons(QStringLiteral("適用"));
}

void SpacingPanel::orderFront(NSTextView& view) {
    const QTextBlockFormat f = SelectionFormat::blockFormat(view);
    // The reverse of PointsToUnits: a margin of 16 units shows as 12 points.
    const Answer shown{SelectionFormat::lineSpacing(f), f.topMargin() * 72.0 / 96.0, f.bottomMargin() * 72.0 / 96.0};
    setFields(shown);
    show(view);
    takeAnswer(view, shown, &SpacingPanel::Apply);
}

SpacingPanel::Answer SpacingPanel::fields() const { return {line_->value(), before_->value(), after_->value()}; }

void SpacingPanel::setFields(const Answer& a) {
    line_->setValue(a.lineHeight);
    before_->setValue(a.before);
    after_->setValue(a.after);
}

bool SpacingPanel::applyFields() {
    NSTextView* v = target();
    return v && Apply(*v, fields());
}

bool SpacingPanel::Apply(NSTextView& view, const Answer& a) {
    // Checked before any paragraph is touched, so a refused answer changes nothing.
    if (!view.document() || a.lineHeight <= 0 || a.before < 0 || a.after < 0) return false;
    SelectionFormat::editBlocks(view, [&a](QTextBlockFormat& f) {
        SelectionFormat::setLineSpacing(f, a.lineHeight);
        f.setTopMargin(PointsToUnits(a.before));
        f.setBottomMargin(PointsToUnits(a.after));
    });
    return true;
}

} // namespace appkit
