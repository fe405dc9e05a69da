/*
 * Writes a small help folder whose pages set up cases for ordering, searching and following links,
 * and gives the paths of the real pages. Page() inserts title and body without escaping, so
 * callers pass ready HTML.
 */
#include "tests/tools/quorvane/HelpFixture.h"

#include <QFile>

namespace qvtest {

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>" + body + "</body></html>\n";
}

SmallHelp::SmallHelp() {
    dir.write("index.html", Page("はじめに", "<h1 id=\"top\">はじめに</h1>"
                                             "<p><a href=\"b.html\">B</a> <a href=\"a.html#part\">A</a> "
                                             "<a href=\"b.html\">B again</a> <a href=\"https://example.org/x\">web</a> "
                                             "<a href=\"missing.html\">gone</a> <a href=\"../outside.html\">out</a></p>"));
    std::string filler;
    // Eighty paragraphs push the "part" heading far down, so that following a link to it has to
    // scroll.
    for (int i = 0; i < 80; ++i) filler += "<p>行 " + std::to_string(i) + "</p>";
    dir.write("a.html", Page("エー", "<h1>エー</h1>" + filler + "<h2 id=\"part\">後半</h2><p>保存 の話。保存 する。</p>"));
    // The full-width letters let a search for plain "rtf" show that width and case do not matter.
    dir.write("b.html", Page("ビー", "<h1>ビー</h1><p>ＲＴＦ で保存します。<a href=\"index.html\">戻る</a></p>"));
    // The empty title makes the book fall back to the file name.
    dir.write("c.html", Page("", "<p>どこからも リンク されない ページ</p>"));
    dir.write("help.css", "body { color: #000000; }\n");
}

QString SourcePages() { return QStringLiteral(VM_SOURCE_DIR "/resources/help"); }
QString BundleApp() { return QStringLiteral(VM_BUNDLE_RESOURCES "/Quorvane.app"); }

QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace qvtest
