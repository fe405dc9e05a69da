/*
 * Builds the help window and keeps the contents list, the page browser and the search marks in
 * step. Clicked links and chosen rows pass through LinkTarget::For, and a page it accepts is
 * loaded by go. The browser then reports to sourceChanged, which selects the row, searches the new
 * page and paints the marks; back and forward reach the same handler. The search methods share
 * matches_ and currentMatch_, and paintMatches has to run after either changes.
 */
#include "platform/tools/quorvane/HelpWindow.h"

#include <algorithm>

#include <QAction>
#include <QColor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/tools/quorvane/LinkTarget.h"
#include "platform/tools/quorvane/SearchText.h"

namespace quorvane {

namespace {

constexpr int kFileRole = Qt::UserRole;

// The selectors work by object name, so each name here has to match a setObjectName call in
// buildUi.
const char* const kPaneStyle = R"(
#contentsPane { background: #f3f5f8; border-right: 1px solid #d9dee6; }
#contentsHeading { color: #4a5668; font-weight: bold; padding: 2px 4px; }
QLineEdit#filter { padding: 5px 6px; border: 1px solid #c4ccd8; border-radius: 5px; background: #ffffff; }
QLineEdit#filter:focus { border: 1px solid #3b78c4; }
QListWidget#contents { border: none; background: transparent; outline: 0; }
QListWidget#contents::item { padding: 7px 8px; border-radius: 5px; color: #1f2a37; }
QListWidget#contents::item:hover { background: #e4e9f0; }
QListWidget#contents::item:selected { background: #2f6db5; color: #ffffff; }
#filterStatus { color: #5b6677; padding: 0 4px; }
)";

// A page with lines of text: no standard icon says "contents".
QIcon contentsIcon(const QColor& ink) {
    QPixmap pm(36, 36);
    // At a ratio of 2 the 36 pixels are 18 logical units, the tool bar's icon size, and the
    // drawing below is in those units.
    pm.setDevicePixelRatio(2.0);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(3.5, 1.5, 11, 15), 1.5, 1.5);
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {5.5, 8.5, 11.5}) p.drawLine(QPointF(6, y), QPointF(12, y));
    return QIcon(pm);
}

QString fileOf(const QUrl& url) {
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : QString();
}

} // namespace

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QMainWindow(parent), book_(helpFolder), openExternal_(&HelpWindow::OpenWithDesktop) {
    setWindowTitle(QStringLiteral("Velmarine ヘルプ"));
    buildUi();
    if (book_.HasIndex())
        ShowPage(QString::fromLatin1(HelpBook::kIndex));
    else
        showUnavailable();
}

// The signals are connected last, so filling the list runs no handler. The pane and its fields are
// made without a parent and are owned by whatever they are put into.
void HelpWindow::buildUi() {
    resize(1000, 720);

    auto* bar = addToolBar(QStringLiteral("移動"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(18, 18));
    back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("戻る"));
    forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("進む"));
    bar->addSeparator();
    home_ = bar->addAction(contentsIcon(palette().color(QPalette::WindowText)), QStringLiteral("目次"));
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    back_->setToolTip(QStringLiteral("前のページに戻る (Alt+←)"));
    forward_->setToolTip(QStringLiteral("次のページに進む (Alt+→)"));
    home_->setToolTip(QStringLiteral("はじめのページを開く (Alt+Home)"));
    back_->setEnabled(false);
    forward_->setEnabled(false);

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("contentsPane"));
    pane->setStyleSheet(QString::fromLatin1(kPaneStyle));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(10, 10, 10, 8);
    column->setSpacing(8);

    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setPlaceholderText(QStringLiteral("ページを検索"));
    filter_->setClearButtonEnabled(true);
    filter_->setToolTip(QStringLiteral("語を含むページだけを目次に残します。Enter で次の一致へ移ります。"));
    column->addWidget(filter_);

    auto* heading = new QLabel(QStringLiteral("目次"));
    heading->setObjectName(QStringLiteral("contentsHeading"));
    column->addWidget(heading);

    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setAccessibleName(QStringLiteral("目次"));
    contents_->setUniformItemSizes(true);
    for (const auto& page : book_.Pages()) {
        auto* item = new QListWidgetItem(page.title, contents_);
        item->setData(kFileRole, page.file);
    }
    column->addWidget(contents_, 1);

    filterStatus_ = new QLabel;
    filterStatus_->setObjectName(QStringLiteral("filterStatus"));
    filterStatus_->setWordWrap(true);
    filterStatus_->hide();
    column->addWidget(filterStatus_);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("page"));
    browser_->setFrameShape(QFrame::NoFrame);
    // The browser must not follow links itself: a click only emits anchorClicked, and Follow
    // decides where it may lead.
    browser_->setOpenLinks(false);
    browser_->setSearchPaths({book_.Folder()});
    browser_->document()->setDocumentMargin(28);

    auto* split = new QSplitter;
    split->addWidget(pane);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    split->setSizes({250, 750});
    split->setHandleWidth(1);
    setCentralWidget(split);
    statusBar()->setSizeGripEnabled(true);

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, this, [this] { ShowPage(QString::fromLatin1(HelpBook::kIndex)); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::sourceChanged);
    connect(browser_, qOverload<const QUrl&>(&QTextBrowser::highlighted), this, &HelpWindow::linkHovered);
    // The item is null when the current row is cleared, and syncingContents_ is set while
    // selectInContents moves the row, so neither loads a page.
    connect(contents_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!syncingContents_ && item) ShowPage(item->data(kFileRole).toString());
    });
    connect(filter_, &QLineEdit::textChanged, this, &HelpWindow::applyFilter);
    connect(filter_, &QLineEdit::returnPressed, this, [this] { NextMatch(); });

    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { NextMatch(); });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this, [this] { NextMatch(true); });
    filter_->installEventFilter(this);
}

// Sees the search field's keys before the field does. Escape empties a field with text, which runs
// applyFilter through textChanged; otherwise it is passed on.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && !filter_->text().isEmpty()) {
            filter_->clear();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            NextMatch(true);
            // Swallowing the key keeps the field from emitting returnPressed as well, which would
            // step forward again.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::showUnavailable() {
    const QString where = book_.Folder().isEmpty() ? QStringLiteral("（フォルダーがありません）") : book_.Folder();
    // The browser's source stays empty here, so CurrentFile gives "".
    browser_->setHtml(QStringLiteral("<h2>ヘルプのページが見つかりません</h2>"
                                     "<p>ヘルプのページは次の場所に置かれているはずです。</p><p><tt>%1</tt></p>")
                          .arg(where.toHtmlEscaped()));
}

bool HelpWindow::ShowPage(const QString& file) {
    if (book_.Folder().isEmpty()) return false;
    // The trailing slash makes the folder itself the base: "menus.html" resolves to
    // /x/help/menus.html, while without it the last part would be replaced, giving /x/menus.html.
    const QUrl current = QUrl::fromLocalFile(book_.Folder() + QLatin1Char('/'));
    const LinkTarget t = LinkTarget::For(QUrl(file), current, book_.Folder());
    if (t.kind != LinkTarget::Kind::Page) return false;
    go(t.url);
    return true;
}

// Page URLs come from LinkTarget::For with canonical paths, so one file reached by different
// spellings compares equal. The same address without a fragment leaves the view where it is.
void HelpWindow::go(const QUrl& page) {
    if (browser_->source() == page) {
        // The same address again: setSource would not scroll back to the anchor.
        if (!page.fragment().isEmpty()) browser_->scrollToAnchor(page.fragment());
        return;
    }
    browser_->setSource(page, QTextDocument::HtmlResource);
}

void HelpWindow::Follow(const QUrl& link) {
    const LinkTarget t = LinkTarget::For(link, browser_->source(), book_.Folder());
    switch (t.kind) {
    case LinkTarget::Kind::Page:
        go(t.url);
        break;
    case LinkTarget::Kind::External:
        // An empty opener counts as a failure; calling it would throw.
        if (openExternal_ && openExternal_(t.url))
            statusBar()->showMessage(QStringLiteral("開いています: %1").arg(t.url.toDisplayString()), 4000);
        else
            statusBar()->showMessage(QStringLiteral("リンクを開けませんでした: %1").arg(t.url.toDisplayString()), 6000);
        break;
    case LinkTarget::Kind::Missing:
        statusBar()->showMessage(QStringLiteral("ページが見つかりません: %1").arg(fileOf(t.url)), 6000);
        break;
    case LinkTarget::Kind::Refused:
        // A refused link comes back without a URL, so the message shows the link as it was given.
        statusBar()->showMessage(QStringLiteral("このリンクは開けません: %1").arg(link.toDisplayString()), 6000);
        break;
    }
}

QString HelpWindow::CurrentFile() const { return fileOf(browser_->source()); }

// True means that xdg-open was started, not that it could open the address: the process runs
// detached and is not waited for.
bool HelpWindow::OpenWithDesktop(const QUrl& url) {
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

// The matches are found again because the old ones mark places in the former text. With a fragment
// in the URL the view stays at the anchor: currentMatch_ remains -1, no mark is painted as
// current, and NextMatch then starts at the first.
void HelpWindow::sourceChanged(const QUrl& url) {
    selectInContents(fileOf(url));
    findMatches();
    if (!matches_.isEmpty() && url.fragment().isEmpty()) {
        currentMatch_ = 0;
        revealMatch();
    }
    paintMatches();
}

// The flag keeps currentItemChanged from calling ShowPage with the bare file name. Without it,
// arriving at "menus.html#open" would select the row, load "menus.html" and lose the anchor.
// Clearing first leaves no row selected for a file that is not in the list.
void HelpWindow::selectInContents(const QString& file) {
    syncingContents_ = true;
    contents_->clearSelection();
    contents_->setCurrentItem(nullptr);
    for (int i = 0; i < contents_->count(); ++i) {
        auto* item = contents_->item(i);
        if (item->data(kFileRole).toString() == file) {
            contents_->setCurrentItem(item);
            contents_->scrollToItem(item);
            break;
        }
    }
    syncingContents_ = false;
}

void HelpWindow::SetFilter(const QString& text) { filter_->setText(text); }

void HelpWindow::applyFilter() {
    const QString query = filter_->text();
    const bool active = !SearchText::Words(query).isEmpty();
    const QStringList hits = active ? book_.Matching(query) : QStringList();
    for (int i = 0; i < contents_->count(); ++i) {
        auto* item = contents_->item(i);
        item->setHidden(active && !hits.contains(item->data(kFileRole).toString()));
    }
    filterStatus_->setVisible(active);
    if (active)
        filterStatus_->setText(hits.isEmpty() ? QStringLiteral("一致するページはありません")
                                              : QStringLiteral("%1 ページが一致しました").arg(hits.size()));
    findMatches();
    if (!matches_.isEmpty()) {
        currentMatch_ = 0;
        revealMatch();
    }
    // Also needed when there are no matches, as it then removes the marks of the last query.
    paintMatches();
}

// Leaves currentMatch_ at -1 for the caller to set. Each block is searched by itself, so a match
// does not run across two paragraphs.
void HelpWindow::findMatches() {
    matches_.clear();
    currentMatch_ = -1;
    const QStringList words = SearchText::Words(filter_->text());
    if (words.isEmpty()) return;
    QTextDocument* doc = browser_->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        for (const auto& w : words) {
            for (const auto& m : SearchText::FindAll(text, w)) {
                QTextCursor c(doc);
                // Offsets in the block become document positions: a match at 4 of length 3 in a
                // block at 120 selects 124 to 127.
                c.setPosition(b.position() + m.start);
                c.setPosition(b.position() + m.start + m.length, QTextCursor::KeepAnchor);
                matches_.push_back(c);
            }
        }
    }
    // Words are searched one after another, so the query "file open" finds "file" first even in
    // the text "open file". NextMatch steps by index and needs them by position.
    std::sort(matches_.begin(), matches_.end(),
              [](const QTextCursor& a, const QTextCursor& b) { return a.selectionStart() < b.selectionStart(); });
}

QTextCursor HelpWindow::CurrentMatch() const {
    return currentMatch_ >= 0 && currentMatch_ < matches_.size() ? matches_[currentMatch_] : QTextCursor();
}

// setExtraSelections replaces the whole former list, so all marks are built anew. They lie over
// the text and leave the document unchanged.
void HelpWindow::paintMatches() {
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; i < matches_.size(); ++i) {
        QTextEdit::ExtraSelection s;
        s.cursor = matches_[i];
        s.format.setBackground(QColor(i == currentMatch_ ? 0xffb54a : 0xffe48a));
        s.format.setForeground(QColor(0x1a1a1a));
        marks << s;
    }
    browser_->setExtraSelections(marks);
}

void HelpWindow::NextMatch(bool backwards) {
    if (SearchText::Words(filter_->text()).isEmpty()) return;
    if (matches_.isEmpty()) {
        // Nothing here: the first page that has it.
        const QStringList hits = book_.Matching(filter_->text());
        for (const auto& f : hits)
            if (f != CurrentFile()) {
                // This leads to sourceChanged, which picks and reveals the first match on the new
                // page, so nothing more is done here.
                ShowPage(f);
                return;
            }
        return;
    }
    const int n = int(matches_.size());
    // Wraps round within the page. With 5 matches, forward from 4 gives 5 % 5 = 0 and backwards
    // from 0 gives (0 + 4) % 5 = 4; from -1 both directions start at 0.
    currentMatch_ = currentMatch_ < 0 ? 0 : (currentMatch_ + (backwards ? n - 1 : 1)) % n;
    revealMatch();
    paintMatches();
}

// currentMatch_ must be a valid index; callers make sure that matches_ is not empty and set it
// first.
void HelpWindow::revealMatch() {
    // The caret goes to the match without selecting it, so that the match keeps its own
    // colour; a match out of sight is brought to the upper third of the page.
    QTextCursor at(browser_->document());
    at.setPosition(matches_[currentMatch_].selectionStart());
    auto* bar = browser_->verticalScrollBar();
    const int before = bar->value();
    browser_->setTextCursor(at);   // scrolls just far enough; the view is placed below
    // Undoing that scroll keeps the page still for a match already in view, and the rectangle
    // below is measured from the old position.
    bar->setValue(before);
    const QRect r = browser_->cursorRect(at);
    const int height = browser_->viewport()->height();
    // In a view 800 high, the match counts as visible between 0 and 700. One with its top at 900
    // while the bar is at 1000 moves the bar to 1000 + 900 - 266 = 1634, leaving it 266 from the
    // top if the bar's range allows.
    if (r.top() < 0 || r.bottom() > height - height / 8) bar->setValue(before + r.top() - height / 3);
}

void HelpWindow::linkHovered(const QUrl& link) {
    if (link.isEmpty()) {
        statusBar()->clearMessage();
        return;
    }
    const LinkTarget t = LinkTarget::For(link, browser_->source(), book_.Folder());
    if (t.kind == LinkTarget::Kind::Page) {
        const HelpPage* p = book_.Page(fileOf(t.url));
        statusBar()->showMessage(p ? p->title : fileOf(t.url));
    } else if (t.kind == LinkTarget::Kind::External) {
        statusBar()->showMessage(t.url.toDisplayString());
    }
}

} // namespace quorvane
