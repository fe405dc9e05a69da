/*
 * Turns the data of a clipboard or a drop into a document and carries that over into another one.
 * ReadRichText fills a scratch document from the first flavour it finds, FragmentFor renames its
 * pictures and renumbers its lists so that they don't clash with the target's, and
 * ReconnectListPieces runs once the fragment is in. That last step is needed because list indexes
 * are only known after the insertion; until then the ListPieceFrom marks carry the old ones.
 */
#include "platform/richtext/PastedRichText.h"

#include "platform/richtext/QtFormats.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace rt {

namespace {

const QString& qtRichText() {
    static const QString name = QStringLiteral("application/x-qrichtext");
    return name;
}

// The RTF flavours other programs put on the clipboard, in the order they are taken.
QString rtfFormat(const QMimeData& mime) {
    for (const char* name : {"text/rtf", "application/rtf", "text/richtext"}) {
        const QString n = QString::fromLatin1(name);
        if (mime.hasFormat(n)) return n;
    }
    return {};
}

// The lists of a document in the order their first items come.
std::vector<QTextList*> listsOf(QTextDocument& doc, int from = 0, int to = -1) {
    // A list's blocks may be interleaved with another's, so `seen` keeps each list at its first
    // place. A negative `to` means up to the end; a block starting exactly at `to` still counts.
    std::vector<QTextList*> out;
    std::unordered_set<QTextList*> seen;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && (to < 0 || b.position() <= to); b = b.next())
        if (QTextList* l = b.textList(); l && seen.insert(l).second) out.push_back(l);
    return out;
}

} // namespace

bool HasRichText(const QMimeData& mime) {
    // Looks at the formats only: RTF that is announced here can still fail to parse in
    // ReadRichText.
    return mime.hasFormat(qtRichText()) || mime.hasHtml() || !rtfFormat(mime).isEmpty();
}

bool ReadRichText(const QMimeData& mime, QTextDocument& out, QStringList* leftOut, const QTextDocument* target) {
    QStringList cut;
    if (mime.hasFormat(qtRichText())) {
        // The meta tag tells Qt's HTML import that the markup is its own.
        cut = ReadHtmlIntoQTextDocument(QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                                            QString::fromUtf8(mime.data(qtRichText())),
                                        QString(), out, target);
    } else if (mime.hasHtml()) {
        cut = ReadHtmlIntoQTextDocument(mime.html(), QString(), out, target);
    } else if (const QString rtf = rtfFormat(mime); !rtf.isEmpty()) {
        Document d;
        // A failed parse leaves *leftOut as it was; it is set on success only.
        if (!ReadRTF(mime.data(rtf), d)) return false;
        cut = ToQTextDocumentAsRead(std::move(d), out);
    } else {
        return false;
    }
    if (leftOut) *leftOut = cut;
    return true;
}

QTextDocumentFragment FragmentFor(QTextDocument& read, QTextDocument& target) {
    // Pictures: the conversion names them by their place in the document read, which the
    // pictures target has already may be named by too.
    static int pastes = 0;
    // The counter lives across calls, so no two pastes share a prefix: in the first,
    // "rt-attachment:2" becomes "rt-pasted-1:2".
    const QString own = QStringLiteral("rt-pasted-%1:").arg(++pastes);
    const QString numbered = QStringLiteral("rt-attachment:");
    struct Renamed {
        int at, length;
        QTextImageFormat format;
    };
    // Collected first and applied after the walk, since changing a format may regroup the
    // fragments being iterated. Formats don't move text, so the positions stay good.
    std::vector<Renamed> renamed;
    for (QTextBlock b = read.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isImageFormat()) continue;
            QTextImageFormat img = f.charFormat().toImageFormat();
            const QString name = img.name();
            const QVariant picture = read.resource(QTextDocument::ImageResource, QUrl(name));
            if (name.startsWith(numbered)) {
                img.setName(own + name.mid(numbered.size()));
                renamed.push_back({f.position(), f.length(), img});
            }
            if (picture.isValid()) target.addResource(QTextDocument::ImageResource, QUrl(img.name()), picture);
        }
    }
    for (const Renamed& r : renamed) {
        QTextCursor c(&read);
        c.setPosition(r.at);
        c.setPosition(r.at + r.length, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
    // Lists: numbers of their own, and each piece its index here, which the next piece names.
    int groups = -1;
    // With no numbered list in target, groups stays -1 and the shift is 0; with a highest number
    // of 4, the groups 0 and 1 read become 5 and 6.
    for (const QTextFormat& f : target.allFormats())
        if (f.isListFormat() && f.hasProperty(ListGroup)) groups = std::max(groups, f.intProperty(ListGroup));
    for (QTextList* l : listsOf(read)) {
        QTextListFormat f = l->format();
        if (f.hasProperty(ListGroup)) f.setProperty(ListGroup, f.intProperty(ListGroup) + groups + 1);
        f.setProperty(ListPieceFrom, l->objectIndex());
        l->setFormat(f);
    }
    return QTextDocumentFragment(&read);
}

void ReconnectListPieces(QTextDocument& target, int from, int to) {
    std::unordered_map<int, int> now;   // index where read -> index in target
    for (QTextList* l : listsOf(target, from, to)) {
        QTextListFormat f = l->format();
        if (!f.hasProperty(ListPieceFrom)) continue;
        // Entered before the lookup below, so that later pieces find it. If the piece read at
        // index 3 is now at 9, a piece naming 3 as the one before it gets 9.
        now[f.intProperty(ListPieceFrom)] = l->objectIndex();
        // The mark goes, so a later paste doesn't take this list for one of its own.
        f.clearProperty(ListPieceFrom);
        if (f.hasProperty(ListChunkBefore)) {
            auto before = now.find(f.intProperty(ListChunkBefore));
            if (before != now.end()) f.setProperty(ListChunkBefore, before->second);
            else f.clearProperty(ListChunkBefore);   // its list starts before what went in
        }
        l->setFormat(f);
    }
}

} // namespace rt
