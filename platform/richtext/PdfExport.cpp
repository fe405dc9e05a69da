#include "platform/richtext/PdfExport.h"

#include "platform/richtext/AtomicFile.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

namespace rt {

QByteArray PDFOfDocument(const QTextDocument& doc, const QRectF& bounds) {
    if (bounds.width() <= 0 || bounds.height() <= 0) return {};
    std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setTextWidth(bounds.width());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Velmarine"));
        writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        writer.setResolution(72);
        writer.setPageSize(QPageSize(bounds.size(), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        painter.translate(-bounds.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = bounds;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(bounds);
        copy->documentLayout()->draw(&painter, ctx);
        painter.end();
    }
    return buffer.data();
}

bool WritePDF(const QTextDocument& doc, const QRectF& bounds, const QString& path, QString* error) {
    const QByteArray pdf = PDFOfDocument(doc, bounds);
    if (pdf.isEmpty()) {
        if (error) *error = QStringLiteral("no PDF data");
        return false;
    }
    return WriteFileAtomically(path, pdf, error);
}

} // namespace rt
