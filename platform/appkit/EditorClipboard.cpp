// The editor's copy, paste and drops of text: what comes from elsewhere is read as a file of
// its kind is opened, so no page or RTF from another program can stop the window.
#include "platform/appkit/EditorView.h"

#include "platform/richtext/ConfinedDocument.h"
#include "platform/richtext/PastedRichText.h"
#include "platform/richtext/QtListFormats.h"
#include "platform/richtext/TextDocumentBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QDropEvent>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <vector>

namespace appkit {

namespace {

bool hasParagraphBreak(const QString& text) {
    return text.contains(QChar::ParagraphSeparator) || text.contains(u'\n') || text.contains(QChar(0xFDD0)) ||
           text.contains(QChar(0xFDD1));
}

} // namespace

void EditorView::InsertFragment(QTextCursor& c, const QTextDocumentFragment& f, const QString* plain) {
    const bool asInline = plain ? !hasParagraphBreak(*plain) : !hasParagraphBreak(f.toRawText());
    if (!asInline) {
        c.insertFragment(f);
        return;
    }
    QTextDocument doc;
    QTextCursor(&doc).insertFragment(f);
    std::vector<std::pair<QString, QTextCharFormat>> runs;
    QString joined;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) {
                runs.emplace_back(it.fragment().text(), it.fragment().charFormat());
                joined += it.fragment().text();
            }
    const QString wanted = plain ? *plain : joined;
    const qsizetype from = joined.indexOf(wanted);
    c.beginEditBlock();
    if (c.hasSelection()) c.removeSelectedText();
    if (from < 0) {
        c.insertText(wanted);
    } else {
        qsizetype at = 0;
        const qsizetype to = from + wanted.size();
        for (const auto& [text, format] : runs) {
            const qsizetype a = std::max(at, from), e = std::min(at + text.size(), to);
            if (a < e) c.insertText(text.mid(a - at, e - a), format);
            at += text.size();
        }
    }
    c.endEditBlock();
}

void EditorView::copy(bool cut) {
    QTextCursor c = item_->textCursor();
    if (!c.hasSelection()) return;
    // The plain flavour is the selection itself: a selection from the start of a list
    // item would otherwise begin with a line break it does not hold.
    QString plain = c.selectedText();
    for (QChar& ch : plain)
        if (hasParagraphBreak(QString(ch)) || ch == QChar::LineSeparator) ch = u'\n';
    auto* mime = new QMimeData;
    mime->setText(plain);
    mime->setHtml(rt::SelectionHtml(c));   // a list in pieces as one list, numbered from its start
    mime->setData(QStringLiteral("text/rtf"),
                  rt::RTFFromQTextDocument(*doc_, c.selectionStart(), c.selectionEnd() - c.selectionStart()));
    QGuiApplication::clipboard()->setMimeData(mime);
    if (cut && (item_->textInteractionFlags() & Qt::TextEditable)) {
        c.removeSelectedText();
        item_->setTextCursor(c);
    }
}

bool EditorView::takesRich() const {
    return (item_->textInteractionFlags() & Qt::TextEditable) && (!control_ || control_->property("acceptRichText").toBool());
}

QStringList EditorView::insertRichText(QTextCursor& c, const QMimeData& mime, const QString* plain) {
    rt::ConfinedDocument read{QString()};
    QStringList cut;
    if (!rt::ReadRichText(mime, read, &cut, doc_)) {
        if (mime.hasText()) c.insertText(mime.text());
        return {};
    }
    const QTextDocumentFragment f = rt::FragmentFor(read, *doc_);
    const int from = c.selectionStart();
    InsertFragment(c, f, plain);
    rt::ReconnectListPieces(*doc_, from, c.position());
    return cut;
}

void EditorView::tellLeftOut(const QStringList& cut, bool dropped) {
    if (!cut.isEmpty() && hooks.leftOut) hooks.leftOut(cut, dropped);
}

void EditorView::paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !(item_->textInteractionFlags() & Qt::TextEditable)) return;
    QTextCursor c = item_->textCursor();
    // The plain flavour tells whether the copy holds a paragraph break: read back from
    // HTML, a list item or a paragraph of its own comes with blocks around it.
    const QString plain = mime->text();
    const QString* asInline = mime->hasText() ? &plain : nullptr;
    QStringList cut;
    keepingParagraph([&] {
        if (takesRich() && rt::HasRichText(*mime)) {
            cut = insertRichText(c, *mime, asInline);
        } else if (mime->hasText()) {
            // Plain text takes the style at the caret.
            c.insertText(mime->text());
        }
    });
    item_->setTextCursor(c);
    const QTextBlock at = c.block();
    ensureVisible(item_->mapRectToScene(doc_->documentLayout()->blockBoundingRect(at)), 0, 0);
    tellLeftOut(cut, false);
}

bool EditorView::takesRichDrop(const QDropEvent& e) const {
    return e.mimeData() && takesRich() && rt::HasRichText(*e.mimeData());
}

void EditorView::dropRichText(QDropEvent* e) {
    const QMimeData& mime = *e->mimeData();
    const int at = doc_->documentLayout()->hitTest(itemPoint(e->position()), Qt::FuzzyHit);
    if (at < 0) {
        e->ignore();
        return;
    }
    QTextCursor moved = item_->textCursor();
    const bool fromHere = e->source() == viewport() || e->source() == this;
    if (fromHere && moved.hasSelection() && at >= moved.selectionStart() && at <= moved.selectionEnd()) {
        e->ignore();   // onto itself
        return;
    }
    const QString plain = mime.text();
    const QString* asInline = mime.hasText() ? &plain : nullptr;
    QTextCursor c(doc_);
    c.setPosition(at);
    QStringList cut;
    QTextCursor group(doc_);
    group.beginEditBlock();
    // Moved within the text: the drag's source leaves the removal to the drop.
    if (fromHere && e->dropAction() == Qt::MoveAction) moved.removeSelectedText();
    item_->setTextCursor(c);
    keepingParagraph([&] { cut = insertRichText(c, mime, asInline); });
    group.endEditBlock();
    item_->setTextCursor(c);
    e->acceptProposedAction();
    tellLeftOut(cut, true);
}

} // namespace appkit
