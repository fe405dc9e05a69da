#pragma once
// The help pages of one folder: their titles, their order in the contents list and
// their text for searching. index.html comes first, then the pages in the order in
// which index.html links to them, then any other page by file name.
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvane {

struct HelpPage {
    QString file;         // name within the folder, "menus.html"
    QString title;        // the page's <title>, else its file name
    QString foldedText;   // the page's text, folded for searching
};

class HelpBook {
public:
    static constexpr const char* kIndex = "index.html";

    explicit HelpBook(const QString& folder);

    const QString& Folder() const { return folder_; }   // canonical, "" when it does not exist
    bool HasIndex() const;
    const std::vector<HelpPage>& Pages() const { return pages_; }
    const HelpPage* Page(const QString& file) const;
    // Files of the pages that hold every word of the query, in contents order.
    QStringList Matching(const QString& query) const;

private:
    QString folder_;
    std::vector<HelpPage> pages_;
};

} // namespace quorvane
