#pragma once
// The help viewer's window: the contents list and the search field on the left, the
// page on the right, back, forward and contents buttons above. It reads the pages of
// one folder and opens index.html first.
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTextCursor>
#include <QUrl>
#include <functional>

#include "platform/tools/quorvane/HelpBook.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace quorvane {

class HelpWindow : public QMainWindow {
public:
    // Hands a web or mail address to the desktop; false when that failed.
    using ExternalOpener = std::function<bool(const QUrl&)>;

    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // A page of the folder by file name, optionally with "#anchor"; false when there is none.
    bool ShowPage(const QString& file);
    // What a click on the link does.
    void Follow(const QUrl& link);
    void SetExternalOpener(ExternalOpener open) { openExternal_ = std::move(open); }
    // The file name of the page shown, "" when none is.
    QString CurrentFile() const;

    void SetFilter(const QString& text);
    // Moves to the next (or previous) match in the page; with none there, opens the
    // first page that matches.
    void NextMatch(bool backwards = false);
    int MatchCount() const { return int(matches_.size()); }
    QTextCursor CurrentMatch() const;

    const HelpBook& Book() const { return book_; }
    QTextBrowser* Browser() const { return browser_; }
    QListWidget* Contents() const { return contents_; }
    QLineEdit* FilterField() const { return filter_; }
    QLabel* FilterStatus() const { return filterStatus_; }
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }
    QAction* HomeAction() const { return home_; }

    // xdg-open with the address as its one argument; no shell is involved.
    static bool OpenWithDesktop(const QUrl& url);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void showUnavailable();
    void go(const QUrl& page);
    void sourceChanged(const QUrl& url);
    void selectInContents(const QString& file);
    void applyFilter();
    void findMatches();
    void paintMatches();
    void revealMatch();
    void linkHovered(const QUrl& link);

    HelpBook book_;
    ExternalOpener openExternal_;
    QTextBrowser* browser_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLabel* filterStatus_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* home_ = nullptr;
    QList<QTextCursor> matches_;
    int currentMatch_ = -1;
    bool syncingContents_ = false;
};

} // namespace quorvane
