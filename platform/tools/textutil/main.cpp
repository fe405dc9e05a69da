// textutil: converts RTF and RTFD documents.
//   textutil -convert html|txt|rtf|rtfd IN... [-output OUT]
// Without -output each IN is written beside itself with the new extension.
// Exit status 0 when every file was converted, 1 otherwise (the reason on stderr).
// Works without a display: it reads and writes the document model only.
#include "platform/richtext/AtomicFile.h"
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfdPackage.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void fail(const QString& message) {
    std::fprintf(stderr, "textutil: %s\n", message.toLocal8Bit().constData());
}

int usage() {
    std::fprintf(stderr, "usage: textutil -convert html|txt|rtf|rtfd file... [-output outfile]\n");
    // The exit status, so that main() can return the call directly.
    return 1;
}

// Reads the whole input before writing, so one that cannot be read leaves `out` untouched. The
// reason goes to stderr here; the caller gets only the result.
bool convert(const QString& format, const QString& in, const QString& out) {
    rt::Document doc;
    QString error;
    if (!rt::ReadDocumentFile(in, doc, &error)) {
        fail(error);
        return false;
    }
    // Content left out is reported but is no failure: the file is still written and the exit
    // status can stay 0.
    for (const QString& cut : doc.leftOut) fail(QStringLiteral("%1: %2").arg(in, cut));
    bool ok;
    // The RTFD writer takes the path itself; the other formats are built in memory and written as
    // one file.
    if (format == QLatin1String("rtfd")) {
        ok = rt::WriteRTFD(doc, out, &error);
    } else {
        QByteArray data;
        // main() has checked the format, so what is neither html nor txt here is rtf.
        if (format == QLatin1String("html")) data = rt::ToHTML(doc);
        else if (format == QLatin1String("txt")) data = rt::ToPlainText(doc).toUtf8();
        else data = rt::WriteRTF(doc);
        ok = rt::WriteFileAtomically(out, data, &error);
    }
    if (!ok) fail(QStringLiteral("cannot write %1: %2").arg(out, error));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QString format, output;
    std::vector<QString> inputs;
    for (int i = 1; i < argc; ++i) {
        // As the last argument, with no value after it, an option fails this test and is reported
        // as unknown below.
        if (std::strcmp(argv[i], "-convert") == 0 && i + 1 < argc) {
            format = QString::fromLocal8Bit(argv[++i]).toLower();
        } else if (std::strcmp(argv[i], "-output") == 0 && i + 1 < argc) {
            output = QString::fromLocal8Bit(argv[++i]);
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            fail(QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argv[i])));
            return usage();
        } else {
            inputs.push_back(QString::fromLocal8Bit(argv[i]));
        }
    }
    if (format.isEmpty() || inputs.empty()) return usage();
    if (format != QLatin1String("html") && format != QLatin1String("txt") && format != QLatin1String("rtf") &&
        format != QLatin1String("rtfd")) {
        fail(QStringLiteral("unknown format %1").arg(format));
        return usage();
    }
    // With one path for several inputs, each result would replace the one before.
    if (!output.isEmpty() && inputs.size() > 1) {
        fail(QStringLiteral("-output takes one input file"));
        return 1;
    }
    bool ok = true;
    for (const QString& in : inputs) {
        QString out = output;
        if (out.isEmpty()) {
            QFileInfo fi(in);
            QString base = fi.fileName();
            int dot = base.lastIndexOf(u'.');
            // Only the last extension goes: "a.b.rtf" gives "a.b.html". A dot in first place
            // starts a hidden name and stays, so ".notes" gives ".notes.html".
            if (dot > 0) base.truncate(dot);
            out = fi.dir().filePath(base + u'.' + format);
        }
        // convert() stands before && so that it runs even after a failure: the remaining files are
        // still converted, while `ok` stays false.
        ok = convert(format, in, out) && ok;
    }
    return ok ? 0 : 1;
}
