/*
 * Draws a bevel button by hand and turns its clicks and focus changes into the control's events.
 * The setters store their value in the control and schedule a repaint, and the paint code reads
 * everything back through the owner pointer. A click travels from Qt's clicked signal to Action
 * without touching Value. The widget and the control can each go first, so the control watches the
 * widget through a QPointer and the widget's owner is cleared when the control dies.
 */
#include "platform/framework/BevelButton.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/framework/ControlStyle.h"
#include "platform/framework/EventRaise.h"

namespace fw {

namespace {

// Drawn by hand: the pressed look follows Value, never Qt's checked or down state alone.
class BevelWidget : public QAbstractButton {
public:
    // Null before the constructor sets it and again once the control is being destroyed, so every
    // handler tests it first.
    BevelButton* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel border on pixel centres, which keeps it sharp
        // under antialiasing and inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool pressed = owner->Value();
        const bool down = isDown();
        // The corner shrinks on low buttons: a widget 9 pixels high leaves r 8 high and gives
        // radius 2, and from 13 pixels up it stays at 3.
        const double radius = std::min(3.0, r.height() / 4);

        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        // A background colour of the button's own wins over the blue pressed fill. Pressed and
        // held down then share one darker gradient, and only the border colour tells them apart.
        if (owner->HasBackgroundColor()) {
            const QColor c = ToQColor(owner->BackgroundColor());
            fill.setColorAt(0, pressed || down ? c.darker(115) : c.lighter(104));
            fill.setColorAt(1, pressed || down ? c.darker(125) : c.darker(104));
        } else if (pressed) {
            fill.setColorAt(0, QColor(0x9f, 0xbf, 0xe8));
            fill.setColorAt(1, QColor(0x7c, 0xa2, 0xd6));
        } else if (down) {
            fill.setColorAt(0, QColor(0xd8, 0xd8, 0xd8));
            fill.setColorAt(1, QColor(0xc8, 0xc8, 0xc8));
        } else {
            fill.setColorAt(0, QColor(0xfc, 0xfc, 0xfc));
            fill.setColorAt(1, QColor(0xe9, 0xe9, 0xe9));
        }
        p.setPen(QPen(pressed ? QColor(0x5d, 0x7f, 0xae) : QColor(0xb0, 0xb0, 0xb0), 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, radius, radius);
        // Set after the frame is drawn, so a disabled button fades its icon and caption but not
        // its bevel.
        if (!isEnabled()) p.setOpacity(0.45);

        QRect content = rect().adjusted(3, 0, -3, 0);
        const QIcon icon = IconOf(owner->Icon());
        const QString text = QString::fromStdString(owner->Caption());
        if (!icon.isNull()) {
            // Beside a caption the icon is sized by height alone; on its own it must fit the width
            // too. In a captioned button 24 high the side is 20, the icon covers x 3 to 22 and the
            // text starts at 25. The lower bound of 1 keeps the square valid in tiny buttons.
            const int side = std::max(1, std::min(height() - 4, text.isEmpty() ? width() - 4 : height() - 4));
            QRect ir(0, (height() - side) / 2, side, side);
            if (text.isEmpty()) ir.moveLeft((width() - side) / 2);
            else {
                ir.moveLeft(content.left());
                content.setLeft(ir.right() + 3);
            }
            icon.paint(&p, ir);
        }
        if (text.isEmpty()) return;
        Qt::Alignment align = Qt::AlignVCenter;
        switch (owner->CaptionAlignment()) {
        case 1: align |= Qt::AlignRight; break;
        case 3: align |= Qt::AlignHCenter; break;
        // Codes 0 and 2 both land here, as does any unknown code.
        default: align |= Qt::AlignLeft; break;
        }
        p.setFont(font());
        QColor textColor = owner->HasTextColor() ? ToQColor(owner->TextColor()) : palette().color(QPalette::ButtonText);
        // White is meant for the blue pressed fill, so it applies only when neither a background
        // nor a text colour has been chosen.
        if (pressed && !owner->HasBackgroundColor() && !owner->HasTextColor()) textColor = Qt::white;
        p.setPen(textColor);
        const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, content.width());
        p.drawText(content, int(align) | Qt::TextSingleLine, shown);
    }
    void focusInEvent(QFocusEvent* e) override {
        QAbstractButton::focusInEvent(e);
        if (owner) RaiseEvent(*owner, owner->GotFocus);
    }
    void focusOutEvent(QFocusEvent* e) override {
        QAbstractButton::focusOutEvent(e);
        if (owner) RaiseEvent(*owner, owner->LostFocus);
    }
};

} // namespace

struct BevelButton::Impl {
    // Becomes null by itself when Qt deletes the widget, for example together with its parent,
    // which is why the methods test it before use.
    QPointer<BevelWidget> w;
};

BevelButton::BevelButton(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new BevelWidget;
    w->owner = this;
    // Not checkable, so Qt keeps no on/off state that could compete with Value.
    w->setCheckable(false);
    w->setFocusPolicy(Qt::StrongFocus);
    // With w as the context object, the connection ends when the widget does.
    QObject::connect(w, &QAbstractButton::clicked, w, [this] { RaiseEvent(*this, Action); });
    impl_->w = w;
    setWidget(w);
    fontChanged();
}

BevelButton::~BevelButton() {
    if (impl_->w) {
        // Cleared before the delete, so a focus or paint event sent while the widget goes down
        // finds no owner and raises nothing.
        impl_->w->owner = nullptr;
        delete impl_->w;
    }
}

void BevelButton::refresh() {
    if (impl_->w) impl_->w->update();
}

void BevelButton::SetCaption(const std::string& c) {
    caption_ = c;
    if (impl_->w) impl_->w->setText(QString::fromStdString(c));
    refresh();
}

void BevelButton::SetValue(bool v) {
    value_ = v;
    refresh();
}

void BevelButton::SetIcon(PicturePtr p) {
    icon_ = std::move(p);
    refresh();
}

void BevelButton::SetCaptionAlignment(int code) {
    captionAlignment_ = code;
    refresh();
}

void BevelButton::SetHasBackgroundColor(bool v) {
    hasBackground_ = v;
    refresh();
}

void BevelButton::SetBackgroundColor(Color c) {
    background_ = c;
    refresh();
}

void BevelButton::SetAllowFocus(bool v) {
    allowFocus_ = v;
    // NoFocus refuses focus by Tab as well as by click, while clicking still raises Action.
    if (impl_->w) impl_->w->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
}

void BevelButton::Push() {
    // Goes through Qt's click(), so Action is raised by the same connection as for a mouse click;
    // a disabled button does nothing.
    if (impl_->w && Enabled()) impl_->w->click();
}

void BevelButton::fontChanged() {
    ApplyFont(impl_->w, *this);
    refresh();
}

} // namespace fw
