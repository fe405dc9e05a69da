#include "platform/richtext/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>
#include <iconv.h>

#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/Document.h"
#include "platform/richtext/HtmlSource.h"
#include "platform/richtext/QtFormats.h"
#include "platform/richtext/RtfdPackage.h"
#include "platform/richtext/TextDocumentBridge.h"

namespace rt {

namespace {

// Strict conversion to UTF-8 through iconv: false at the first byte that does not belong.
bool convertStrictly(const QByteArray& bytes, const char* encoding, QString& out) {
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == iconv_t(-1)) return false;
    QByteArray result;
    result.resize(bytes.size() * 3 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* o = result.data();
    size_t outLeft = size_t(result.size());
    bool ok = iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0;
    // A shift state left open at the end is flushed; a failure there is a broken text too.
    if (ok) ok = iconv(cd, nullptr, nullptr, &o, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok) return false;
    result.resize(qsizetype(o - result.data()));
    out = QString::fromUtf8(result);
    return true;
}

bool convertStrictly(const QByteArray& bytes, std::initializer_list<const char*> encodings, QString& out) {
    for (const char* e : encodings)
        if (convertStrictly(bytes, e, out)) return true;
    return false;
}

bool decodeUtf(const QByteArray& bytes, QStringConverter::Encoding encoding, QString& out) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    out = decoder(bytes);
    return !decoder.hasError();
}

// How Japanese a decoded text reads: kana, ideographs and Japanese punctuation count for it,
// half-width katakana (what EUC-JP bytes become when taken for Shift_JIS) and symbols against.
long japaneseScore(const QString& text) {
    long score = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) continue;
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) ||
            (u >= 0xFF01 && u <= 0xFF5E))
            score += 2;
        else if (u >= 0xFF61 && u <= 0xFF9F)
            score -= 1;
        else
            score -= 2;
    }
    return score;
}

// Control characters other than tab, line and page breaks mean the file is not text.
bool isText(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v') return false;
    }
    return true;
}

bool asciiOnly(const QByteArray& bytes) {
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) return false;
    return true;
}

Document documentOfPlainText(const QString& text) {
    DocumentBuilder builder;
    const ParagraphFormat plain;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != '\n' && c != '\r') continue;
        builder.append(QStringView(text).mid(start, i - start));
        builder.endParagraph(plain);
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') ++i;
        start = i + 1;
    }
    builder.append(QStringView(text).mid(start));
    return builder.finish(plain);
}

bool hasSuffix(const QString& path, std::initializer_list<const char*> suffixes) {
    const QString suffix = QFileInfo(path).suffix();
    for (const char* s : suffixes)
        if (suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A page break within a line: the writers' <br style="page-break-before:always"> (ours among
// them), which the import would take for a plain line break; it goes through the import as
// kLinePageBreakMark and becomes the form feed the model holds.
QString markLinePageBreaks(const QString& html) {
    static const QRegularExpression br(
        QStringLiteral("<br\\b[^>]*\\bpage-break-(?:before|after)\\s*:\\s*always[^>]*>"),
        QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(QLatin1String("page-break"), Qt::CaseInsensitive)) return html;
    QString out = html;
    return out.replace(br, QString(QChar(kLinePageBreakMark)));
}

// The import keeps a paragraph's page-break-before or -after as the block's policy; the model
// holds a page break as a form feed at the paragraph's start or end.
void pageBreaksAsFormFeeds(QTextDocument& page) {
    const QString feed(QChar(0x000C));
    QTextCursor c(&page);
    for (QTextBlock b = page.begin(); b.isValid(); b = b.next()) {
        const QTextFormat::PageBreakFlags policy = b.blockFormat().pageBreakPolicy();
        if ((policy & QTextFormat::PageBreak_AlwaysBefore) && !b.text().startsWith(feed)) {
            c.setPosition(b.position());
            c.insertText(feed);
        }
        if ((policy & QTextFormat::PageBreak_AlwaysAfter) && !b.text().endsWith(feed)) {
            c.setPosition(b.position() + b.length() - 1);
            c.insertText(feed);
        }
    }
}

} // namespace

bool DecodePlainText(const QByteArray& bytes, QString& out) {
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        if (!decodeUtf(bytes.mid(3), QStringConverter::Utf8, text)) return false;
    } else if (bytes.startsWith("\xFF\xFE")) {
        if (!decodeUtf(bytes.mid(2), QStringConverter::Utf16LE, text)) return false;
    } else if (bytes.startsWith("\xFE\xFF")) {
        if (!decodeUtf(bytes.mid(2), QStringConverter::Utf16BE, text)) return false;
    } else if (bytes.contains('\0')) {
        return false;
    } else if (asciiOnly(bytes)) {
        // Seven bits: ISO-2022-JP when it shifts into a Japanese set, else plain ASCII.
        const bool shifts = bytes.contains("\x1B$B") || bytes.contains("\x1B$@") || bytes.contains("\x1B(J") ||
                            bytes.contains("\x1B(I") || bytes.contains("\x1B$(D");
        if (shifts) {
            if (!convertStrictly(bytes, {"ISO-2022-JP", "ISO-2022-JP-2", "ISO-2022-JP-3"}, text)) return false;
        } else {
            text = QString::fromLatin1(bytes);
        }
    } else if (!decodeUtf(bytes, QStringConverter::Utf8, text)) {
        QString sjis, euc;
        const bool isSjis = convertStrictly(bytes, {"CP932", "SHIFT_JIS"}, sjis);
        const bool isEuc = convertStrictly(bytes, {"EUC-JP-MS", "EUC-JP"}, euc);
        if (isSjis && isEuc) text = japaneseScore(euc) > japaneseScore(sjis) ? euc : sjis;
        else if (isSjis) text = sjis;
        else if (isEuc) text = euc;
        else return false;
    }
    if (!isText(text)) return false;
    out = text;
    return true;
}

bool LooksLikeHtml(const QByteArray& bytes) {
    QByteArray head = bytes.left(512);
    if (head.startsWith("\xEF\xBB\xBF")) head = head.mid(3);
    head = head.trimmed().toLower();
    return head.startsWith("<!doctype html") || head.startsWith("<html") ||
           (head.startsWith("<?xml") && head.contains("<html"));
}

// Qt's import keeps an empty block before a table that starts the page or a cell, and one after
// every table; neither is a paragraph of the page. The first is marked as the text view marks its
// own; the second takes the next paragraph in, with that paragraph's formats. One between two
// tables, or at the end, is the block Qt needs there and stays.
void dropImportBlocksAroundTables(QTextDocument& page) {
    std::vector<int> leads, tails;   // positions of the empty blocks
    std::vector<QTextFrame*> frames{page.rootFrame()};
    while (!frames.empty()) {
        QTextFrame* f = frames.back();
        frames.pop_back();
        if (auto* t = qobject_cast<QTextTable*>(f)) {
            for (int r = 0; r < t->rows(); ++r)
                for (int k = 0; k < t->columns(); ++k)
                    for (auto it = t->cellAt(r, k).begin(); !it.atEnd(); ++it)
                        if (QTextFrame* child = it.currentFrame()) frames.push_back(child);
            continue;
        }
        std::vector<QTextFrame::iterator> items;
        for (auto it = f->begin(); !it.atEnd(); ++it) items.push_back(it);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!qobject_cast<QTextTable*>(items[i].currentFrame())) {
                if (QTextFrame* child = items[i].currentFrame()) frames.push_back(child);
                continue;
            }
            frames.push_back(items[i].currentFrame());
            if (i == 1 && items[0].currentBlock().isValid() && items[0].currentBlock().length() == 1)
                leads.push_back(items[0].currentBlock().position());
            if (i + 2 < items.size() && items[i + 1].currentBlock().isValid() && items[i + 1].currentBlock().length() == 1 &&
                items[i + 2].currentBlock().isValid())
                tails.push_back(items[i + 1].currentBlock().position());
        }
    }
    for (int at : leads) {
        QTextCursor c(page.findBlock(at));
        QTextBlockFormat f = c.blockFormat();
        f.setProperty(TableLead, true);
        c.setBlockFormat(f);
    }
    // from the end, so the positions before stay where they were
    std::sort(tails.begin(), tails.end(), std::greater<int>());
    for (int at : tails) {
        const QTextBlock empty = page.findBlock(at);
        const QTextBlock next = empty.next();
        QTextCursor c(empty);
        c.setBlockFormat(next.blockFormat());
        c.setBlockCharFormat(next.charFormat());
        c.deleteChar();
    }
}

// The import gives a cell's background to its text as well; text whose background is its cell's
// has none of its own, or it would be saved as marked text.
void cellColourOffTheText(QTextDocument& page) {
    struct Piece {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;   // found first: a changed format may join fragments
    std::vector<QTextFrame*> frames{page.rootFrame()};
    while (!frames.empty()) {
        QTextFrame* f = frames.back();
        frames.pop_back();
        for (QTextFrame* child : f->childFrames()) frames.push_back(child);
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell cell = t->cellAt(r, k);
                if (cell.row() != r || cell.column() != k) continue;   // the rest of a merged cell
                const QBrush bg = cell.format().background();
                if (bg.style() == Qt::NoBrush) continue;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock b = it.currentBlock();
                    for (auto frag = b.begin(); b.isValid() && !frag.atEnd(); ++frag) {
                        const QTextFragment piece = frag.fragment();
                        QTextCharFormat cf = piece.charFormat();
                        if (cf.background().style() == Qt::NoBrush || cf.background().color() != bg.color()) continue;
                        cf.clearBackground();
                        pieces.push_back({piece.position(), piece.position() + piece.length(), cf});
                    }
                }
            }
    }
    QTextCursor c(&page);
    for (const Piece& p : pieces) {
        c.setPosition(p.from);
        c.setPosition(p.to, QTextCursor::KeepAnchor);
        c.setCharFormat(p.format);
    }
}

// The page imported with its nesting bounded and pictures only from its own folder. Text
// without a size of its own is at 12 pt, as in RTF, so that it keeps that size when saved.
QStringList ReadHtmlIntoQTextDocument(const QString& html, const QString& folder, QTextDocument& doc,
                                      const QTextDocument* known) {
    bool deep = false;
    const QString prepared = PrepareHtml(markLinePageBreaks(html), &deep);
    ConfinedDocument page(folder);
    page.setKnownPictures(known);
    QFont size;
    size.setPointSizeF(12);
    page.setDefaultFont(size);
    page.setHtml(prepared);
    pageBreaksAsFormFeeds(page);
    dropImportBlocksAroundTables(page);
    cellColourOffTheText(page);
    Document d = FromQTextDocument(page);
    d.text.replace(QChar(kLinePageBreakMark), QChar(0x000C));
    d.title = page.metaInformation(QTextDocument::DocumentTitle);
    d.leftOut << page.leftOut();
    if (deep)
        d.leftOut << QStringLiteral("入れ子が%1段より深い部分は、タグを外して中の文字だけを残しました。").arg(kMaxHtmlDepth);
    return ToQTextDocumentAsRead(std::move(d), doc);
}

bool ReadTextFileIntoQTextDocument(const QString& path, QTextDocument& doc, QStringList* leftOut) {
    if (path.isEmpty()) return false;
    if (leftOut) leftOut->clear();
    const QFileInfo info(path);
    if (info.isDir()) return ReadFileIntoQTextDocument(path, doc, nullptr, leftOut);
    if (!info.isFile()) return false;
    // RTF is told by its first bytes, so a large document is read once, by its own reader.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.peek(5) == "{\\rtf") return ReadFileIntoQTextDocument(path, doc, nullptr, leftOut);
    file.close();
    // A file named as rich text that holds none is not taken for plain text.
    if (hasSuffix(path, {"rtf", "rtfd"})) return false;
    QByteArray bytes;
    if (!ReadWholeFile(path, bytes)) return false;

    if (hasSuffix(path, {"html", "htm", "xhtml"}) || LooksLikeHtml(bytes)) {
        QString html;
        const auto declared = QStringConverter::encodingForHtml(bytes);
        if (declared && *declared != QStringConverter::Utf8) {
            if (!decodeUtf(bytes, *declared, html)) return false;
        } else if (!DecodePlainText(bytes, html)) {
            return false;
        }
        // The line breaks of the source before the body's end are no text of the page.
        static const QRegularExpression trailing(QStringLiteral("\\s+(</body>|</html>)"),
                                                 QRegularExpression::CaseInsensitiveOption);
        html = html.replace(trailing, QStringLiteral("\\1")).trimmed();
        const QStringList cut = ReadHtmlIntoQTextDocument(html, info.absolutePath(), doc);
        if (leftOut) *leftOut = cut;
        return true;
    }

    QString text;
    if (!DecodePlainText(bytes, text)) return false;
    ToQTextDocument(documentOfPlainText(text), doc);
    return true;
}

} // namespace rt
