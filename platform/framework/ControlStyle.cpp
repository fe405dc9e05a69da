/*
 * Turns font properties, alignment codes and pictures into the Qt values a widget takes. ApplyFont
 * gets its font from the ControlFont overload that unpacks FontProperties for the one doing the
 * work, and IconOf builds on ImageOf.
 */
#include "platform/framework/ControlStyle.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <cmath>

#include "platform/framework/PictureImpl.h"

namespace fw {

QFont ControlFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
    QFont f = QApplication::font();
    // The application font's family stays second in the list, giving Qt a fallback when the named
    // one is missing.
    if (!name.empty() && name != "System" && name != "SmallSystem")
        f.setFamilies({QString::fromStdString(name), f.family()});
    const double px = size > 0 ? size : (name == "SmallSystem" ? 11 : kSystemFontSize);
    // setPixelSize needs a value above zero: a size of 0.3 rounds to 0 and is raised to 1.
    f.setPixelSize(std::max(1, int(std::lround(px))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

QFont ControlFont(const FontProperties& p) {
    return ControlFont(p.FontName(), p.FontSize(), p.Bold(), p.Italic(), p.Underline());
}

Qt::Alignment TextAlignmentFlags(int code) {
    switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

QImage ImageOf(const PicturePtr& p) { return p && !p->IsNull() ? p->impl().image : QImage(); }

QIcon IconOf(const PicturePtr& p) {
    QImage img = ImageOf(p);
    return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}

void ApplyFont(QWidget* w, const FontProperties& p) {
    if (!w) return;
    w->setFont(ControlFont(p));
    if (p.HasTextColor()) {
        QPalette pal = w->palette();
        const QColor c = ToQColor(p.TextColor());
        // Widgets draw their text from different palette roles, so all three get the colour.
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        pal.setColor(QPalette::ButtonText, c);
        w->setPalette(pal);
    }
}

} // namespace fw
