/*
 * Shows a static text in a QLabel and squeezes a single line that is too wide for its frame. The
 * setters store their value and then push it to the widget: apply handles alignment, wrapping and
 * background, fit handles the font. fit runs again whenever the text, the font or the frame
 * changes, since each of them alters whether the line fits.
 */
#include "platform/framework/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

#include "platform/framework/ControlStyle.h"

namespace fw {

struct Label::Impl {
    // Becomes null by itself if Qt destroys the widget first, so deleting it in the destructor
    // stays valid.
    QPointer<QLabel> w;
};

Label::Label(Window* window) : Control(window), impl_(std::make_unique<Impl>()) {
    auto* w = new QLabel;
    w->setTextFormat(Qt::PlainText);
    w->setFocusPolicy(Qt::NoFocus);
    w->setContentsMargins(0, 0, 0, 0);
    w->setIndent(0);
    impl_->w = w;
    setWidget(w);
    apply();
    fontChanged();
}

Label::~Label() { delete impl_->w; }

void Label::SetText(const std::string& t) {
    text_ = t;
    if (impl_->w) impl_->w->setText(QString::fromStdString(t));
    fit();
}

void Label::SetTextAlignment(int code) {
    alignment_ = code;
    apply();
}

void Label::SetMultiline(bool v) {
    multiline_ = v;
    apply();
}

void Label::SetTransparent(bool v) {
    transparent_ = v;
    apply();
}

void Label::SetBackgroundColor(Color c) {
    background_ = c;
    apply();
}

void Label::SetSelectable(bool v) {
    selectable_ = v;
    if (impl_->w)
        impl_->w->setTextInteractionFlags(v ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::apply() {
    QLabel* w = impl_->w;
    if (!w) return;
    w->setWordWrap(multiline_);
    // One line is centred on the frame's height; several lines start at its top.
    w->setAlignment(TextAlignmentFlags(alignment_) | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
    w->setAutoFillBackground(!transparent_);
    if (!transparent_) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, ToQColor(background_));
        w->setPalette(pal);
    }
}

void Label::fontChanged() {
    ApplyFont(impl_->w, *this);
    fit();
}

void Label::place() {
    Control::place();
    fit();
}

// Starts from the control's own font each time, so an earlier squeeze does not add up and a
// shorter text gets its full size back.
void Label::fit() {
    QLabel* w = impl_->w;
    if (!w || multiline_) return;
    // One line wider than its frame is set a little tighter, then a little smaller, as the
    // designed system's proportional kana would have set it; past that it is clipped.
    QFont f = ControlFont(*this);
    const QString text = QString::fromStdString(text_);
    const int room = Width();
    if (room > 0 && !text.isEmpty()) {
        const int natural = QFontMetrics(f).horizontalAdvance(text);
        if (natural > room) {
            // With 100 pixels of room and a natural width of 120, 83.3% would be needed, but the
            // spacing stops at 90% and the loop below shrinks the font for the rest. A 20 pixel
            // font goes down to 16 at the least.
            f.setLetterSpacing(QFont::PercentageSpacing, std::max(90.0, 100.0 * room / natural));
            const int px = f.pixelSize();
            for (int size = px; size >= int(px * 0.8) && QFontMetrics(f).horizontalAdvance(text) > room; --size)
                f.setPixelSize(size);
        }
    }
    w->setFont(f);
}

} // namespace fw
