/*
 * Builds an inline search strip and turns its fields, check boxes and buttons into calls on one
 * TextFinder. The search string, the replacement and the case option live in TextFinder's static
 * accessors: handlers store the field text there before they ask the finder to work, and
 * syncFromFinder copies it back. startAt_ ties the searches together, since opening the bar and
 * stepping move it to the selection, while typing searches from it and leaves it in place. The
 * view can be gone by the time of a call, so view_ is looked up and tested at each use.
 */
#include "platform/appkit/FindBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextFinder.h"

namespace appkit {

namespace {

QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// finder_ is a plain reference and must outlive the bar; view_ may turn null, and the handlers
// allow for that.
FindBar::FindBar(NSTextView& view, TextFinder& finder, QWidget* parent)
    : QWidget(parent), view_(&view), finder_(finder) {
    setObjectName("FindBar");
    setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 2, 6, 2);
    rows->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    replaceBox_ = new QCheckBox(QStringLiteral("置換"), this);
    replaceBox_->setObjectName("FindBarReplaceSwitch");
    find_ = new QLineEdit(this);
    find_->setObjectName("FindBarField");
    find_->setPlaceholderText(QStringLiteral("検索"));
    find_->setClearButtonEnabled(true);
    auto* prev = button(this, "FindBarPrevious", QStringLiteral("◀"), QStringLiteral("前を検索"));
    auto* nextB = button(this, "FindBarNext", QStringLiteral("▶"), QStringLiteral("次を検索"));
    count_ = new QLabel(this);
    count_->setObjectName("FindBarCount");
    count_->setMinimumWidth(60);
    caseBox_ = new QCheckBox(QStringLiteral("大文字と小文字を区別"), this);
    caseBox_->setObjectName("FindBarCase");
    auto* done = new QPushButton(QStringLiteral("完了"), this);
    done->setObjectName("FindBarDone");
    top->addWidget(replaceBox_);
    top->addWidget(find_, 1);
    top->addWidget(prev);
    top->addWidget(nextB);
    top->addWidget(count_);
    top->addWidget(caseBox_);
    top->addWidget(done);
    rows->addLayout(top);

    replaceRow_ = new QWidget(this);
    auto* bottom = new QHBoxLayout(replaceRow_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(4);
    replace_ = new QLineEdit(replaceRow_);
    replace_->setObjectName("FindBarReplaceField");
    replace_->setPlaceholderText(QStringLiteral("置換"));
    auto* one = new QPushButton(QStringLiteral("置換"), replaceRow_);
    one->setObjectName("FindBarReplace");
    auto* all = new QPushButton(QStringLiteral("すべて置換"), replaceRow_);
    all->setObjectName("FindBarReplaceAll");
    // The spacer repeats the check box width plus the top row's spacing, so both fields start at
    // the same x: a 60 pixel box gives 64.
    bottom->addSpacing(replaceBox_->sizeHint().width() + 4);
    bottom->addWidget(replace_, 1);
    bottom->addWidget(one);
    bottom->addWidget(all);
    rows->addWidget(replaceRow_);
    replaceRow_->hide();

    // textEdited fires for the user's typing but not for setText, so syncFromFinder can fill the
    // field without starting a search.
    connect(find_, &QLineEdit::textEdited, this, [this](const QString& s) { searchChanged(s); });
    connect(find_, &QLineEdit::returnPressed, this, [this] {
        // returnPressed carries no modifiers, so Shift is read from the application to choose the
        // direction.
        if (QApplication::keyboardModifiers() & Qt::ShiftModifier) previous();
        else next();
    });
    connect(replace_, &QLineEdit::textEdited, this, [](const QString& s) { TextFinder::replaceString() = s; });
    connect(prev, &QToolButton::clicked, this, [this] { previous(); });
    connect(nextB, &QToolButton::clicked, this, [this] { next(); });
    connect(one, &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(all, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(done, &QPushButton::clicked, this, [this] { close(); });
    connect(replaceBox_, &QCheckBox::toggled, this, [this](bool on) { setReplaceShown(on); });
    // The option is stored before matches() is asked, so that the count is taken under the new
    // setting; the repaint then brings the drawn text up to date.
    connect(caseBox_, &QCheckBox::toggled, this, [this](bool on) {
        TextFinder::options().caseSensitive = on;
        showCount(!finder_.matches().empty());
        if (NSTextView* v = view_.get(); v && v->editor()) v->editor()->viewport()->update();
    });
}

void FindBar::syncFromFinder() {
    // setText drops the field's selection and undo history and moves its cursor, so it is called
    // only when the text differs.
    if (find_->text() != TextFinder::findString()) find_->setText(TextFinder::findString());
    if (replace_->text() != TextFinder::replaceString()) replace_->setText(TextFinder::replaceString());
    const QSignalBlocker b(caseBox_);
    caseBox_->setChecked(TextFinder::options().caseSensitive);
}

// The fields are synced first because the later steps test find_'s text. Without withReplace the
// replace row stays as it was.
void FindBar::open(bool withReplace) {
    syncFromFinder();
    if (withReplace) setReplaceShown(true);
    show();
    if (NSTextView* v = view_.get()) startAt_ = v->selectedRange().location;
    finder_.setHighlighting(!find_->text().isEmpty());
    if (!find_->text().isEmpty()) showCount(!finder_.matches().empty());
    find_->setFocus(Qt::OtherFocusReason);
    find_->selectAll();
}

void FindBar::close() {
    finder_.setHighlighting(false);
    hide();
    if (NSTextView* v = view_.get()) v->focus();
}

// Reached from open() and from the box's own toggled signal; the blocker keeps setChecked from
// calling back in here.
void FindBar::setReplaceShown(bool on) {
    const QSignalBlocker b(replaceBox_);
    replaceBox_->setChecked(on);
    replaceRow_->setVisible(on);
}

// isVisible also depends on the parents, so this is false while the bar itself is hidden, even
// with the box checked.
bool FindBar::isReplaceShown() const { return replaceRow_->isVisible(); }

// A failed search still shows the count when there are matches: found false with a lastCount of 3
// gives 3 件一致, and with 0 gives 見つかりません.
void FindBar::showCount(bool found) {
    if (find_->text().isEmpty()) {
        count_->clear();
        return;
    }
    const int n = finder_.lastCount();
    count_->setText(found || n > 0 ? QStringLiteral("%1 件一致").arg(n) : QStringLiteral("見つかりません"));
}

// The string is stored before the view is tested, so the shared find string follows the field even
// without a view.
void FindBar::searchChanged(const QString& s) {
    TextFinder::findString() = s;
    NSTextView* v = view_.get();
    if (!v) return;
    finder_.setHighlighting(!s.isEmpty());
    if (s.isEmpty()) {
        showCount(false);
        return;
    }
    bool found = !finder_.matches().empty();
    // Each keystroke searches again from startAt_, not from the current match. With startAt_ at
    // 10, "a" may select position 12, and "ab" starts at 10 again, so it can still land on 12.
    if (v->flag(TextViewSetting::IncrementalSearching)) found = finder_.findFrom(startAt_);
    showCount(found);
    if (v->editor()) v->editor()->viewport()->update();
}

void FindBar::next() {
    TextFinder::findString() = find_->text();
    finder_.setHighlighting(!find_->text().isEmpty());
    showCount(finder_.find(true));
    // Later typing in the field continues from the match just reached.
    if (NSTextView* v = view_.get()) startAt_ = v->selectedRange().location;
}

void FindBar::previous() {
    TextFinder::findString() = find_->text();
    finder_.setHighlighting(!find_->text().isEmpty());
    showCount(finder_.find(false));
    if (NSTextView* v = view_.get()) startAt_ = v->selectedRange().location;
}

void FindBar::replaceOne() {
    TextFinder::findString() = find_->text();
    TextFinder::replaceString() = replace_->text();
    // When replaceAndFind returns false, a plain forward search runs instead.
    if (!finder_.replaceAndFind()) finder_.find(true);
    showCount(!finder_.matches().empty());
}

void FindBar::replaceAll() {
    TextFinder::findString() = find_->text();
    TextFinder::replaceString() = replace_->text();
    const int n = finder_.replaceAll(false);
    // The label shows the number of replacements here, not of matches, and a result of 0 is shown
    // as such.
    count_->setText(QStringLiteral("%1 件置換").arg(n));
}

void FindBar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace appkit
