/*
 * Passes documents between the model and a QTextDocument, leaving the conversion itself to the
 * loader and the collector. ToQTextDocument wraps the load with document information, undo state
 * and the list of what was left out; the reading functions go through it. In the other direction
 * FromQTextDocument turns a start and a length into clamped positions, and both RTF and RTFD
 * writing take their model from it.
 */
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextDocumentCollector.h"
#include "platform/richtext/TextDocumentCommon.h"
#include "platform/richtext/TextDocumentLoader.h"
#include "platform/richtext/QtFormats.h"

#include "platform/richtext/PageBreaks.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"

#include <QTextDocument>
#include <algorithm>

namespace rt {

QString StoredFamily(const QTextCharFormat& q) {
    const QStringList fams = q.hasProperty(QTextFormat::FontFamilies) ? q.fontFamilies().toStringList() : QStringList();
    // Text drawn without its name keeps it, unless it was given another font since.
    if (q.hasProperty(FamilyName) && fams == q.property(FamilyDrawn).toStringList()) return q.stringProperty(FamilyName);
    // Reached when no stored name applies, or when the families differ from those recorded as
    // drawn, which means another font was chosen and the stored name no longer counts.
    return !fams.isEmpty() ? fams.first() : q.stringProperty(QTextFormat::FontFamily);
}

bool IsDoubleUnderline(const QTextCharFormat& format) { return format.boolProperty(DoubleUnderline); }

QStringList ToQTextDocument(const Document& in, QTextDocument& out) {
    const bool undo = out.isUndoRedoEnabled();
    out.setUndoRedoEnabled(false);
    out.clear();
    out.setMetaInformation(QTextDocument::DocumentTitle, in.title);
    // Set even when empty: clear() leaves these QObject properties alone, so the previous
    // document's author would otherwise stay.
    out.setProperty(kAuthor, in.author);
    out.setProperty(kSubject, in.subject);
    out.setProperty(kKeywords, in.keywords);
    QStringList leftOut = in.leftOut;
    const Loaded loaded = LoadIntoQTextDocument(in, out);
    // Comes after the load, since it works on the blocks in `out`, and before undo is turned back
    // on.
    if (in.text.contains(QChar(0x000C))) MarkPageBreaks(out);
    if (loaded.flattened)
        leftOut << QStringLiteral("入れ子が%1段より深い表は、枠を外して中の文字だけを残しました。").arg(kMaxTableDepthInView);
    if (loaded.shrunk)
        leftOut << QStringLiteral("大きな文字が多すぎるため、その一部を%1ポイントで表示しています（保存される大きさは変わりません）。")
                       .arg(kShrunkTextPt);
    out.setUndoRedoEnabled(undo);
    out.clearUndoRedoStacks();
    out.setModified(false);
    leftOut.removeDuplicates();
    return leftOut;
}

Document FromQTextDocument(const QTextDocument& doc, int from, int length) {
    const int total = doc.characterCount() - 1;   // without the final separator
    from = std::clamp(from, 0, std::max(0, total));
    // With 10 characters, from 8 and length 5 give the range 8 to 10; a negative length also ends
    // at 10.
    const int to = length < 0 ? total : std::clamp(from + length, from, total);
    return CollectFromQTextDocument(doc, from, to);
}

QByteArray RTFFromQTextDocument(const QTextDocument& doc, int from, int length) {
    return WriteRTF(FromQTextDocument(doc, from, length));
}

QStringList ToQTextDocumentAsRead(Document d, QTextDocument& out) {
    // Text read without a size of its own is at the format's default (12 pt), as other
    // readers show it, not at the view's default size; saved again, it keeps that size.
    for (CharFormat& f : d.charFormats)
        if (f.size <= 0) f.size = d.defaultSize;
    return ToQTextDocument(d, out);
}

bool ReadFileIntoQTextDocument(const QString& path, QTextDocument& doc, QString* error, QStringList* leftOut) {
    Document d;
    // The file is read into a separate model first, so a failed read returns before `doc` is
    // touched.
    if (!ReadDocumentFile(path, d, error)) return false;
    const QStringList cut = ToQTextDocumentAsRead(std::move(d), doc);
    if (leftOut) *leftOut = cut;
    return true;
}

bool WriteRTFDFromQTextDocument(const QTextDocument& doc, const QString& path, QString* error) {
    return WriteRTFD(FromQTextDocument(doc), path, error);
}

} // namespace rt
