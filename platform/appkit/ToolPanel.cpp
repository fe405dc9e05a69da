/*
 * Gives the tool panels their window, buttons and closing behaviour: show records the view to work
 * on, the default button applies the fields to it, and every way out through dismiss returns the
 * keyboard to it.
 */
#include "platform/appkit/ToolPanel.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/WindowPlacement.h"

namespace appkit {

ToolPanel::ToolPanel(const char* name, const QString& title) : QWidget(nullptr, Qt::Tool) {
    setObjectName(name);
    setWindowTitle(title);
    // Closing only hides the window, so the panel can be ordered front again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    body_ = new QVBoxLayout(this);
}

void ToolPanel::addButtons(const QString& okCaption) {
    auto* box = new QDialogButtonBox(this);
    ok_ = box->addButton(okCaption, QDialogButtonBox::AcceptRole);
    ok_->setObjectName("PanelOK");
    ok_->setDefault(true);
    QPushButton* cancel = box->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("PanelCancel");
    connect(ok_, &QPushButton::clicked, this, [this] {
        // Applied while the panel is still up; it goes away whatever applyFields returns.
        applyFields();
        dismiss();
    });
    connect(cancel, &QPushButton::clicked, this, &ToolPanel::dismiss);
    body_->addWidget(box);
}

// The keyboard goes back to the document: the panel had it.
void ToolPanel::dismiss() {
    hide();
    if (NSTextView* v = target()) v->focusFromPanel();
}

void ToolPanel::show(NSTextView& view) {
    // Set before the panel comes front, so the buttons already work on this view.
    target_ = TextViewRef(&view);
    fw::OrderPanelFront(this, placed_, view.editor() ? view.editor()->window() : nullptr);
}

void ToolPanel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace appkit
