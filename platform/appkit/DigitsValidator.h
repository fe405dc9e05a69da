#pragma once
// Numeric fields read full-width digits as digits: an input method on by default
// types ２４ for 24. Installed over a line edit's own validator, it turns full-width
// digits, full stop, comma, signs and the ideographic space into their ASCII forms
// before that validator judges the text, so a number typed in either width goes in
// as the number and anything else is still refused.
#include <QPointer>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace appkit {

class DigitsValidator : public QValidator {
    Q_OBJECT
public:
    // Wraps the validator the field has now (a spin box's own or one set on it). A field
    // is a line edit, or a spin box or combo box whose line edit is found inside it.
    static void Install(QWidget* field);
    // The text with its full-width number characters in ASCII; the length stays.
    static QString ToAscii(QString text);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    DigitsValidator(const QValidator* inner, QObject* parent);
    QPointer<const QValidator> inner_;
};

} // namespace appkit
