/*
 * Builds one find-and-replace tool window that is shared by the text views and works on whichever
 * view it was last brought forward for. The search strings and options live in TextFinder: the
 * fields and boxes are filled from there when the panel comes forward, and edits are written back.
 * Each button takes the fields, asks the finder of the target view to act, and shows the outcome
 * in the status label. Typing can search at once, and the selection it started from is remembered
 * so that a replacement within the selection can still use it.
 */
#include "platform/appkit/FindPanel.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextFinder.h"
#include "platform/appkit/TextViewTools.h"
#include "platform/framework/WindowPlacement.h"

namespace appkit {

namespace {

// A screen reader meets the panel as the dialog it is.
QAccessibleInterface* accessibleFactory(const QString&, QObject* object) {
    // Qt offers every object to the installed factories, so null for anything else leaves it to
    // the others.
    if (auto* panel = qobject_cast<FindPanel*>(object)) return new QAccessibleWidget(panel, QAccessible::Dialog);
    return nullptr;
}

// The guarded pointer turns null if the panel is deleted, and the next Shared() then builds a new
// one.
QPointer<FindPanel>& shared() {
    static QPointer<FindPanel> panel;
    return panel;
}

} // namespace

FindPanel& FindPanel::Shared() {
    if (!shared()) shared() = new FindPanel();
    return *shared();
}

// Never creates the panel: null until Shared() has been called.
FindPanel* FindPanel::Existing() { return shared().data(); }

FindPanel::FindPanel() : QWidget(nullptr, Qt::Tool) {
    // A static initialiser runs once, so a panel built again does not install the factory a second
    // time.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFactory), true);
    (void)factoryInstalled;
    setObjectName("FindPanel");
    setWindowTitle(QStringLiteral("検索"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    find_ = new QLineEdit(this);
    find_->setObjectName("FindPanelField");
    replace_ = new QLineEdit(this);
    replace_->setObjectName("FindPanelReplaceField");
    grid->addWidget(new QLabel(QStringLiteral("検索:"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(find_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("置換:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(replace_, 1, 1);
    layout->addLayout(grid);
    caseBox_ = new QCheckBox(QStringLiteral("大文字と小文字を区別"), this);
    caseBox_->setObjectName("FindPanelCase");
    wordsBox_ = new QCheckBox(QStringLiteral("単語全体"), this);
    wordsBox_->setObjectName("FindPanelWholeWords");
    wrapBox_ = new QCheckBox(QStringLiteral("最後まで検索したら最初に戻る"), this);
    wrapBox_->setObjectName("FindPanelWrap");
    selectionBox_ = new QCheckBox(QStringLiteral("選択範囲内で置換"), this);
    selectionBox_->setObjectName("FindPanelInSelection");
    layout->addWidget(caseBox_);
    layout->addWidget(wordsBox_);
    layout->addWidget(wrapBox_);
    layout->addWidget(selectionBox_);
    status_ = new QLabel(this);
    status_->setObjectName("FindPanelStatus");
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* all = add("FindPanelReplaceAll", QStringLiteral("すべて置換"));
    QPushButton* one = add("FindPanelReplace", QStringLiteral("置換"));
    QPushButton* oneFind = add("FindPanelReplaceAndFind", QStringLiteral("置換して検索"));
    QPushButton* prev = add("FindPanelPrevious", QStringLiteral("前へ"));
    QPushButton* nextB = add("FindPanelNext", QStringLiteral("次へ"));
    nextB->setDefault(true);
    layout->addLayout(buttons);
    connect(all, &QPushButton::clicked, this, [this] { replaceAll(selectionBox_->isChecked()); });
    connect(one, &QPushButton::clicked, this, [this] { replace(); });
    connect(oneFind, &QPushButton::clicked, this, [this] { replaceAndFind(); });
    connect(prev, &QPushButton::clicked, this, [this] { previous(); });
    connect(nextB, &QPushButton::clicked, this, [this] { next(); });
    // Default buttons answer Enter only within a QDialog, and this is a plain widget, so the
    // field's Enter is connected by hand.
    connect(find_, &QLineEdit::returnPressed, this, [this] { next(); });
    // textEdited comes from the user's edits only, so setText in syncFromFinder starts no search.
    connect(find_, &QLineEdit::textEdited, this, [this](const QString& s) {
        TextFinder::findString() = s;
        NSTextView* v = target_.get();
        if (!v) return;
        TextViewTools* tools = TextViewTools::For(v);
        tools->finder().setHighlighting(!s.isEmpty());
        const objc::NSRange now = v->selectedRange();
        // A selection that is not the last typed hit is the user's own and is remembered. With
        // {100, 50} selected, typing "a" may hit {110, 1}; typing "b" next finds that hit still
        // selected, so chosen_ stays {100, 50}.
        if (!typedHit_ || !(now == *typedHit_)) chosen_ = now;
        typedHit_.reset();
        if (!s.isEmpty() && v->flag(TextViewSetting::IncrementalSearching)) {
            // Starts from the selection's start, not its end, so a longer string can match again
            // where the shorter one did.
            const bool found = tools->finder().findFrom(now.location);
            report(found);
            if (found) typedHit_ = v->selectedRange();
        }
    });
    connect(caseBox_, &QCheckBox::toggled, this, [](bool on) { TextFinder::options().caseSensitive = on; });
    connect(wrapBox_, &QCheckBox::toggled, this, [](bool on) { TextFinder::options().wraps = on; });
    connect(wordsBox_, &QCheckBox::toggled, this, [this](bool on) {
        TextFinder::options().wholeWords = on;
        // The matches shown follow at once.
        if (NSTextView* v = target_.get(); v && v->editor()) v->editor()->viewport()->update();
    });
}

void FindPanel::syncFromFinder() {
    // Setting the same text again would still drop the field's selection and undo history.
    if (find_->text() != TextFinder::findString()) find_->setText(TextFinder::findString());
    if (replace_->text() != TextFinder::replaceString()) replace_->setText(TextFinder::replaceString());
    // Without the blockers the boxes would write back the options they are being set from, and the
    // editor would be repainted.
    const QSignalBlocker b1(caseBox_), b2(wrapBox_), b3(wordsBox_);
    caseBox_->setChecked(TextFinder::options().caseSensitive);
    wordsBox_->setChecked(TextFinder::options().wholeWords);
    wrapBox_->setChecked(TextFinder::options().wraps);
}

void FindPanel::orderFront(NSTextView& view) {
    target_ = TextViewRef(&view);
    // A hit typed for the former target means nothing in this view, where an equal range could be
    // mistaken for it.
    typedHit_.reset();
    syncFromFinder();
    status_->clear();
    fw::OrderPanelFront(this, placed_, view.editor() ? view.editor()->window() : nullptr);
    find_->setFocus(Qt::OtherFocusReason);
    find_->selectAll();
}

void FindPanel::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        hide();
        if (NSTextView* v = target()) v->focusFromPanel();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Every action calls this first: the replace field has no connection of its own, so its text
// reaches the finder only here.
void FindPanel::takeFields() {
    TextFinder::findString() = find_->text();
    TextFinder::replaceString() = replace_->text();
}

void FindPanel::report(bool found) {
    status_->setText(found ? QString() : QStringLiteral("見つかりません"));
}

void FindPanel::next() {
    takeFields();
    if (NSTextView* v = target_.get()) {
        TextViewTools* t = TextViewTools::For(v);
        t->finder().setHighlighting(!find_->text().isEmpty());
        report(t->finder().find(true));
    }
}

void FindPanel::previous() {
    takeFields();
    if (NSTextView* v = target_.get()) {
        TextViewTools* t = TextViewTools::For(v);
        t->finder().setHighlighting(!find_->text().isEmpty());
        report(t->finder().find(false));
    }
}

void FindPanel::replace() {
    takeFields();
    if (NSTextView* v = target_.get()) report(TextViewTools::For(v)->finder().replace());
}

void FindPanel::replaceAndFind() {
    takeFields();
    if (NSTextView* v = target_.get()) report(TextViewTools::For(v)->finder().replaceAndFind());
}

void FindPanel::replaceAll(bool inSelection) {
    takeFields();
    if (NSTextView* v = target_.get()) {
        // If the selection is still the typed hit, say {110, 2}, the user's {100, 50} is put back,
        // so the replacement covers that range and not just the hit. If only a caret stood there
        // before, the hit stays selected.
        if (inSelection && typedHit_ && v->selectedRange() == *typedHit_ && chosen_.length > 0)
            v->setSelectedRange(chosen_);
        // The replacement may shift the text, so the remembered hit is dropped whichever range was
        // used.
        typedHit_.reset();
        const int n = TextViewTools::For(v)->finder().replaceAll(inSelection);
        status_->setText(n > 0 ? QStringLiteral("%1 件置換しました").arg(n) : QStringLiteral("見つかりません"));
    }
}

} // namespace appkit
