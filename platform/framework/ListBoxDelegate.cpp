#include "platform/framework/ListBoxDelegate.h"

#include <QPainter>

#include "platform/framework/EventRaise.h"
#include "platform/framework/GraphicsImpl.h"
#include "platform/framework/ListBox.h"

namespace fw::listbox {

void RowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    bool custom = false;
    if (owner && owner->CellBackgroundPaint) {
        p->save();
        p->translate(opt.rect.topLeft());
        p->setClipRect(QRect(QPoint(0, 0), opt.rect.size()));
        auto g = MakeGraphics(*p, opt.rect.width(), opt.rect.height());
        custom = RaiseBoolEvent(*owner, owner->CellBackgroundPaint, *g, index.row(), index.column());
        p->restore();
    }
    if (custom) {
        // The handler drew the background: only the text goes on top.
        initStyleOption(&opt, index);
        opt.backgroundBrush = Qt::NoBrush;
        opt.state &= ~QStyle::State_Selected;
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    } else {
        QStyledItemDelegate::paint(p, opt, index);
    }
    if (!owner) return;
    const int style = owner->GridLinesHorizontalStyle();
    if (style >= 2) {
        p->save();
        QPen pen(QColor(0xc8, 0xc8, 0xc8));
        pen.setStyle(style == 2 ? Qt::DotLine : Qt::SolidLine);
        pen.setWidth(style == 4 ? 2 : 1);
        p->setPen(pen);
        const int y = opt.rect.bottom();
        p->drawLine(opt.rect.left(), y, opt.rect.right(), y);
        if (style == 5) p->drawLine(opt.rect.left(), y - 2, opt.rect.right(), y - 2);
        p->restore();
    }
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (owner && owner->DefaultRowHeight() > 0) s.setHeight(owner->DefaultRowHeight());
    return s;
}

} // namespace fw::listbox
