/*
 * Puts a converting step in front of a line edit's validator: checks and fixups first rewrite the
 * text in place, then pass it to the wrapped validator while that still exists.
 */
#include "platform/appkit/DigitsValidator.h"

#include <QComboBox>
#include <QLineEdit>

namespace appkit {

DigitsValidator::DigitsValidator(const QValidator* inner, QObject* parent) : QValidator(parent), inner_(inner) {}

void DigitsValidator::Install(QWidget* field) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field)) edit = combo->lineEdit();
    if (!edit && field) edit = field->findChild<QLineEdit*>();
    // A line edit that already has the wrapper is left alone, so repeated calls do not stack
    // wrappers.
    if (!edit || qobject_cast<const DigitsValidator*>(edit->validator())) return;
    edit->setValidator(new DigitsValidator(edit->validator(), edit));
}

QString DigitsValidator::ToAscii(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // U+FF12 lies 2 past U+FF10, so it becomes '2'.
        if (u >= 0xFF10 && u <= 0xFF19) c = QChar(u'0' + (u - 0xFF10));
        else if (u == 0xFF0E) c = u'.';
        else if (u == 0xFF0C) c = u',';
        else if (u == 0xFF0D || u == 0x2212) c = u'-';
        else if (u == 0xFF0B) c = u'+';
        else if (u == 0x3000) c = u' ';
    }
    return text;
}

QValidator::State DigitsValidator::validate(QString& input, int& pos) const {
    // One character replaces one character, so pos stays right for the inner validator.
    input = ToAscii(std::move(input));
    return inner_ ? inner_->validate(input, pos) : Acceptable;
}

void DigitsValidator::fixup(QString& input) const {
    input = ToAscii(std::move(input));
    if (inner_) inner_->fixup(input);
}

} // namespace appkit
