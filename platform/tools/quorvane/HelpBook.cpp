/*
 * Loads the HTML pages of one folder into memory and answers lookups and word searches from that
 * copy. The constructor does all the reading: it parses each page once, in reading order, and
 * keeps its title and folded text. The index comes first, then the pages it links to, then the
 * rest by name. Later changes in the folder are not noticed.
 */
#include "platform/tools/quorvane/HelpBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "platform/tools/quorvane/LinkTarget.h"
#include "platform/tools/quorvane/SearchText.h"

namespace quorvane {

namespace {

// Reads a page as the browser will, honouring its declared encoding.
QString readHtml(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    // A page that declares no encoding is read as UTF-8.
    const auto encoding = QStringConverter::encodingForHtml(data).value_or(QStringConverter::Utf8);
    QStringDecoder decode(encoding);
    return decode(data);
}

struct Parsed {
    QString title;
    QString text;
    QStringList linkedPages;
};

Parsed parse(const QString& folder, const QString& file) {
    Parsed out;
    QTextDocument doc;
    const QUrl self = QUrl::fromLocalFile(folder + QLatin1Char('/') + file);
    // Set before the HTML so that relative addresses in the page have a base.
    doc.setBaseUrl(self);
    doc.setHtml(readHtml(self.toLocalFile()));
    out.title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    out.text = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.isEmpty()) continue;
            const LinkTarget t = LinkTarget::For(QUrl(href), self, folder);
            if (t.kind != LinkTarget::Kind::Page) continue;
            const QString name = QFileInfo(t.url.toLocalFile()).fileName();
            // A link with mixed formatting spans several fragments with the same address, so
            // repeats are dropped; the order of first appearance is kept.
            if (!out.linkedPages.contains(name)) out.linkedPages << name;
        }
    }
    return out;
}

} // namespace

HelpBook::HelpBook(const QString& folder) : folder_(QDir(folder).canonicalPath()) {
    // canonicalPath is empty for a folder that does not exist; the book then has no pages.
    if (folder_.isEmpty()) return;
    QStringList files = QDir(folder_).entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                                QDir::Files | QDir::Readable, QDir::Name);
    auto add = [this](const QString& file, const Parsed& p) {
        pages_.push_back({file, p.title.isEmpty() ? file : p.title, SearchText::Fold(p.text)});
    };
    QStringList order;
    if (files.contains(QLatin1String(kIndex))) {
        const QString index = QString::fromLatin1(kIndex);
        const Parsed p = parse(folder_, index);
        add(index, p);
        order << index;
        for (const auto& linked : p.linkedPages)
            if (files.contains(linked) && !order.contains(linked)) order << linked;
    }
    for (const auto& f : files)
        if (!order.contains(f)) order << f;
    // The index is already stored and is skipped here. If it links only to c.html, beside a.html
    // and b.html, the order is index, c, a, b.
    for (const auto& f : order)
        if (!Page(f)) add(f, parse(folder_, f));
}

bool HelpBook::HasIndex() const { return Page(QString::fromLatin1(kIndex)) != nullptr; }

// Matches the exact file name, case included. The pointer leads into pages_, so it must not
// outlive the book.
const HelpPage* HelpBook::Page(const QString& file) const {
    for (const auto& p : pages_)
        if (p.file == file) return &p;
    return nullptr;
}

QStringList HelpBook::Matching(const QString& query) const {
    const QStringList words = SearchText::Words(query);
    QStringList out;
    // A query without words matches nothing, and results keep the reading order.
    for (const auto& p : pages_)
        if (!words.isEmpty() && SearchText::HoldsAll(p.foldedText, words)) out << p.file;
    return out;
}

} // namespace quorvane
