/*
 * Wraps a QLineEdit as a single-line field whose positions are in characters, while Qt counts
 * UTF-16 units; each position is converted on its way in and out. The widget subclass passes keys
 * and focus changes to its owner, and text changes come through Qt's signal. Setters store their
 * value and then push it to the widget, those for the look through applyLook, which works the
 * whole look out again from the stored fields. The widget is held by a QPointer, because Qt may
 * destroy it before the field.
 */
#include "platform/framework/TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/TextCount.h"

namespace fw {

namespace {

class FieldWidget : public QLineEdit {
public:
    TextField* owner = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (owner) {
            // KeyDown comes first; a swallowed key is accepted, so it does not travel on to the
            // parent widget. Keys for which KeyTextOf gives nothing go straight to the editor.
            if (auto key = KeyTextOf(*e); key && RaiseBoolEvent(*owner, owner->KeyDown, *key)) {
                e->accept();
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        // Qt goes first: on focus by Tab it selects the whole text, which would otherwise override
        // a selection made by a GotFocus handler.
        QLineEdit::focusInEvent(e);
        if (owner) RaiseEvent(*owner, owner->GotFocus);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLineEdit::focusOutEvent(e);
        if (owner) RaiseEvent(*owner, owner->LostFocus);
    }
};

} // namespace

struct TextField::Impl {
    QPointer<FieldWidget> w;
};

TextField::TextField(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new FieldWidget;
    w->owner = this;
    w->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(w, &QLineEdit::textChanged, w, [this] { RaiseChangeEvent(*this, TextChange); });
    // Must be set before applyLook and fontChanged, which both reach the widget through it.
    impl_->w = w;
    setWidget(w);
    applyLook();
    fontChanged();
}

TextField::~TextField() {
    if (impl_->w) {
        // With no owner the widget's key and focus handlers raise nothing while it is being
        // destroyed.
        impl_->w->owner = nullptr;
        delete impl_->w;
    }
}

std::string TextField::Text() const { return impl_->w ? impl_->w->text().toStdString() : std::string(); }

void TextField::SetText(const std::string& t) {
    if (impl_->w) impl_->w->setText(QString::fromStdString(t));
}

int TextField::SelStart() const {
    QLineEdit* w = impl_->w;
    if (!w) return 0;
    // With a selection the cursor may stand at either end, so the start is asked for; without one
    // selectionStart is -1 and the cursor counts.
    const int start = w->hasSelectedText() ? w->selectionStart() : w->cursorPosition();
    return int(CodePointsBefore(w->text(), start));
}

int TextField::SelLength() const {
    QLineEdit* w = impl_->w;
    if (!w || !w->hasSelectedText()) return 0;
    return int(CodePointCount(w->selectedText()));
}

void TextField::SetSelStart(int v) {
    // Placing the cursor also drops the selection; a position beyond the text is clamped to its
    // end.
    if (QLineEdit* w = impl_->w) w->setCursorPosition(Utf16Offset(w->text(), v));
}

void TextField::SetSelLength(int v) {
    QLineEdit* w = impl_->w;
    if (!w) return;
    const QString text = w->text();
    const long long start = SelStart();
    const int from = Utf16Offset(text, start);
    // In "a😀b" with start 1 and v 1, from is 1 and to is 3, so two units are selected for one
    // character. The sum is a long long, so a huge v cannot overflow; zero or less leaves a caret
    // at the start.
    const int to = Utf16Offset(text, start + std::max(0, v));
    if (to > from) w->setSelection(from, to - from);
    else w->setCursorPosition(from);
}

std::string TextField::SelText() const { return impl_->w ? impl_->w->selectedText().toStdString() : std::string(); }

void TextField::SetSelText(const std::string& t) {
    // insert replaces the selected text, or adds at the cursor when nothing is selected.
    if (impl_->w) impl_->w->insert(QString::fromStdString(t));
}

void TextField::SelectAll() {
    if (impl_->w) impl_->w->selectAll();
}

void TextField::SetReadOnly(bool v) {
    readOnly_ = v;
    if (impl_->w) impl_->w->setReadOnly(v);
}

void TextField::SetHasBorder(bool v) {
    hasBorder_ = v;
    applyLook();
}

void TextField::SetPassword(bool v) {
    password_ = v;
    if (impl_->w) impl_->w->setEchoMode(v ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::SetHint(const std::string& v) {
    hint_ = v;
    if (impl_->w) impl_->w->setPlaceholderText(QString::fromStdString(v));
}

void TextField::SetMaximumCharactersAllowed(int v) {
    maxChars_ = v;
    // 32767 is QLineEdit's own default limit, restored for zero or less. A limit shorter than the
    // present text cuts the text.
    if (impl_->w) impl_->w->setMaxLength(v > 0 ? v : 32767);
}

void TextField::SetTextAlignment(int code) {
    alignment_ = code;
    // setAlignment replaces all flags, so the vertical centring has to be given each time.
    if (impl_->w) impl_->w->setAlignment(TextAlignmentFlags(code) | Qt::AlignVCenter);
}

void TextField::SetBackgroundColor(Color c) {
    background_ = c;
    applyLook();
}

void TextField::SetTransparent(bool v) {
    transparent_ = v;
    applyLook();
}

void TextField::SetAllowFocusRing(bool v) {
    focusRing_ = v;
    applyLook();
}

void TextField::applyLook() {
    QLineEdit* w = impl_->w;
    if (!w) return;
    w->setFrame(hasBorder_);
    // Without a frame the text may use the whole height: small fields stay readable.
    w->setTextMargins(hasBorder_ ? 0 : 2, 0, hasBorder_ ? 0 : 2, 0);
    w->setContentsMargins(0, 0, 0, 0);
    QPalette pal = w->palette();
    // background_ is kept while the field is transparent, so the colour returns when transparency
    // is turned off.
    pal.setColor(QPalette::Base, transparent_ ? QColor(Qt::transparent) : ToQColor(background_));
    w->setPalette(pal);
    w->setAttribute(Qt::WA_MacShowFocusRect, focusRing_);
}

void TextField::fontChanged() { ApplyFont(impl_->w, *this); }

} // namespace fw
