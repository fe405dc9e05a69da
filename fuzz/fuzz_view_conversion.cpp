// libFuzzer target: a file opened as File > Open opens it (RTF, HTML or plain text, by its
// first bytes), converted into a text document and laid out offscreen, with the view's
// limits; then taken back as saving does.
#include "platform/richtext/TextDocumentBridge.h"
#include "platform/richtext/TextFileReader.h"

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* folder = nullptr;

// The reader goes by the name's ending as well as the bytes: an HTML page is named so.
QString nameFor(const QByteArray& bytes) {
    if (bytes.startsWith("{\\rtf")) return QStringLiteral("input.rtf");
    if (rt::LooksLikeHtml(bytes) || bytes.left(512).toLower().contains("<html")) return QStringLiteral("input.html");
    return QStringLiteral("input.txt");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz-view-XXXXXX"));   // removed at exit
    folder = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = folder->filePath(nameFor(bytes));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(bytes);
    }
    QTextDocument doc;
    QStringList leftOut;
    const bool read = rt::ReadTextFileIntoQTextDocument(path, doc, &leftOut);
    QFile::remove(path);
    if (!read) return 0;
    doc.setTextWidth(600);
    const QSizeF laid = doc.documentLayout()->documentSize();
    if (!std::isfinite(laid.height()) || laid.height() < 0 || !std::isfinite(laid.width())) std::abort();
    // Saving takes back what the view holds.
    const rt::Document back = rt::FromQTextDocument(doc);
    if (back.paragraphs.size() != size_t(back.text.count(u'\n')) + 1) std::abort();
    rt::RTFFromQTextDocument(doc);
    // The window's event loop lets Qt trim its font cache; the run does the same.
    QCoreApplication::processEvents();
    return 0;
}
