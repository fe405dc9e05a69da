// The text view's files and data: its text as RTF, reading and writing RTF and RTFD
// files (and, as the platform reader does, plain text and HTML), the laid-out bounds,
// a page of PDF and printing.
#include "platform/appkit/NSTextView.h"

#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/PageSetup.h"
#include "platform/richtext/PdfExport.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"

namespace appkit {

QByteArray NSTextView::rtfFromRange(objc::NSRange range) const {
    QTextDocument* doc = document();
    if (!doc) return {};
    range = clamp(range);
    return rt::RTFFromQTextDocument(*doc, int(range.location), int(range.length));
}

bool NSTextView::readRTFDFromFile(const QString& path) {
    QTextDocument* doc = document();
    if (!doc || path.isEmpty()) return false;
    bool read = false;
    QStringList leftOut;
    // RTF and RTFD, and as the platform reader does, plain text and HTML.
    editor()->withLayoutPaused([&] { read = rt::ReadTextFileIntoQTextDocument(path, *doc, &leftOut); });
    if (!read) return false;
    leftOut_ = leftOut;
    doc->setUndoRedoEnabled(flag(TextViewSetting::AllowsUndo));
    setSelectedRange({0, 0});
    onCursorMoved();
    if (EditorView* e = editor()) {
        e->horizontalScrollBar()->setValue(0);
        e->verticalScrollBar()->setValue(0);
    }
    return true;
}

bool NSTextView::writeRTFDToFile(const QString& path, bool) const {
    QTextDocument* doc = document();
    // The package is always replaced whole: a new one is made beside it and moved in.
    return doc && !path.isEmpty() && rt::WriteRTFDFromQTextDocument(*doc, path);
}

objc::NSRect NSTextView::bounds() const {
    EditorView* e = editor();
    if (!e) return objc::NSZeroRect;
    const QSizeF visible = e->visibleDocumentSize();
    const QSizeF laid = e->document()->size();
    return objc::NSMakeRect(0, 0, std::max(laid.width(), visible.width()), std::max(laid.height(), visible.height()));
}

QByteArray NSTextView::pdfInsideRect(const objc::NSRect& r) const {
    QTextDocument* doc = document();
    if (!doc) return {};
    return rt::PDFOfDocument(*doc, QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height));
}

bool NSTextView::print() {
    QTextDocument* doc = document();
    return doc && PageSetup::Print(*doc, editor() ? editor()->window() : nullptr);
}

} // namespace appkit
