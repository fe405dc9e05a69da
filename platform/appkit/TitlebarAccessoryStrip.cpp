/*
 * Lays out lent widgets in one row of a fixed tool bar, each in a holder that follows its size,
 * position and visibility. The holder watches its widget through an event filter, so the widget's
 * owner can go on moving, resizing or hiding it directly.
 */
#include "platform/appkit/TitlebarAccessoryStrip.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>

namespace appkit {

namespace {

// Keeps the lent widget at 0,0 and the holder at the widget's size.
class Holder : public QWidget {
public:
    Holder(QWidget* view, QWidget* parent) : QWidget(parent), view_(view) {
        view->setParent(this);
        view->move(0, 0);
        setFixedSize(view->size());
        view->installEventFilter(this);
        view->show();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != view_) return false;
        // Moving it back sends another Move event, but at 0,0 the test fails, so this ends after
        // one round.
        if (e->type() == QEvent::Move && view_->pos() != QPoint(0, 0)) view_->move(0, 0);
        if (e->type() == QEvent::Resize) setFixedSize(view_->size());
        // The holder hides along with its widget, so no gap stays in the row.
        if (e->type() == QEvent::ShowToParent) show();
        if (e->type() == QEvent::HideToParent) hide();
        return false;
    }

private:
    QWidget* view_;
};

} // namespace

TitlebarAccessoryStrip::TitlebarAccessoryStrip(QWidget* parent) : QToolBar(parent) {
    setObjectName("TitlebarAccessoryStrip");
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    toggleViewAction()->setVisible(false);
    // The strip keeps its own ground: a see-through window would show whatever lies
    // behind it under the labels.
    setStyleSheet("QToolBar#TitlebarAccessoryStrip { border: 0px; padding: 0px; spacing: 0px;"
                  " background-color: palette(window); }");
    row_ = new QWidget(this);
    row_->setObjectName("TitlebarAccessoryRow");
    row_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout_ = new QHBoxLayout(row_);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
    addWidget(row_);
}

QWidget* TitlebarAccessoryStrip::add(QWidget* view, bool atRightEnd) {
    auto* holder = new Holder(view, row_);
    if (atRightEnd) {
        layout_->addWidget(holder, 0, Qt::AlignVCenter);
    } else {
        // The left group ends at the stretch, whose index is leftCount_: with two on the left, the
        // third goes in at 2 and pushes the stretch to 3.
        layout_->insertWidget(leftCount_, holder, 0, Qt::AlignVCenter);
        ++leftCount_;
    }
    return holder;
}

} // namespace appkit
