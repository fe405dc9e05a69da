// Peak memory of the whole textutil process per byte of RTF read, for the
// shapes of input that make a reader keep more than it reads, and for the
// generated 10 MB file. Each case writes its input once, then runs
//   /usr/bin/time -f "%M %e" textutil -convert txt|html IN -output OUT
// and reports peak_MB, MB of peak per MB of input (beyond an empty file's
// process) and the wall time.
#include "bench/GeneratedRtf.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

#ifndef VM_TEXTUTIL
#define VM_TEXTUTIL "textutil"
#endif

namespace {

constexpr qsizetype kShapeSize = 4 * 1024 * 1024;

QByteArray repeatUntil(QByteArray head, const std::function<QByteArray(int)>& piece, qsizetype size) {
    for (int i = 0; head.size() < size; ++i) head += piece(i);
    return head + "}";
}

QByteArray n(int v) { return QByteArray::number(v); }

// A list of many levels, an override of it for every paragraph.
QByteArray listOverrides(qsizetype size) {
    QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list";
    for (int i = 0; i < 2000; ++i) rtf += "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}";
    rtf += "\\listid1}}{\\*\\listoverridetable";
    for (int i = 1; i <= 4000; ++i) rtf += "{\\listoverride\\listid1\\ls" + n(i) + "}";
    rtf += "}";
    return repeatUntil(rtf, [](int i) { return "\\pard\\ls" + n(1 + i % 4000) + " p\\par "; }, size);
}

// A full row of tab stops before every paragraph.
QByteArray tabRows(qsizetype size) {
    return repeatUntil("{\\rtf1 ", [](int i) {
        QByteArray p = "\\pard";
        for (int t = 1; t <= 256; ++t) p += "\\tx" + n(t * 10 + i % 7);
        return p + " x\\par ";
    }, size);
}

// One more tab stop for every paragraph.
QByteArray tabPrefixes(qsizetype size) {
    return repeatUntil("{\\rtf1 ", [](int i) {
        return (i % 256 == 0 ? QByteArray("\\pard") : QByteArray()) + "\\tx" + n(100 + i % 256 * 10 + i / 256 % 5) + " x\\par ";
    }, size);
}

// Cells deep inside tables that start at once at that depth.
QByteArray nestedJumps(qsizetype size) {
    return repeatUntil("{\\rtf1 ", [](int) { return QByteArray("\\pard\\intbl\\itap64 x\\nestcell\\pard\\intbl\\itap1 y\\cell\\row "); }, size);
}

// Old paragraph numbering that changes with every paragraph.
QByteArray pnNumbering(qsizetype size) {
    return repeatUntil("{\\rtf1 ", [](int i) {
        return "{\\*\\pn\\pndec\\pnstart" + n(i % 9) + "{\\pntxta .}}a\\par{\\*\\pn\\pnlvlblt{\\pntxtb x}}b\\par ";
    }, size);
}

QByteArray footnotes(qsizetype size) {
    return repeatUntil("{\\rtf1 ", [](int) { return QByteArray("a{\\super\\chftn}{\\footnote\\pard\\plain b}"); }, size);
}

QByteArray fontTable(qsizetype size) {
    QByteArray head = "{\\rtf1{\\fonttbl";
    for (int i = 0; head.size() < size; ++i) head += "{\\f" + n(i) + "\\fcharset0 Font" + n(i) + ";}";
    return head + "}\\f7 x}";
}

QByteArray mixed10MB(qsizetype) { return vmbench::MakeMixedRtf(10 * 1024 * 1024); }

struct Run {
    double peakMB = 0, seconds = 0;
    bool ok = false;
};

Run runTextutil(const QString& format, const QString& in, const QString& out) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/time"),
            {QStringLiteral("-f"), QStringLiteral("%M %e"), QStringLiteral(VM_TEXTUTIL), QStringLiteral("-convert"), format, in,
             QStringLiteral("-output"), out});
    Run r;
    if (!p.waitForFinished(600000)) return r;
    const QList<QByteArray> lines = p.readAllStandardError().trimmed().split('\n');
    const QList<QByteArray> f = lines.isEmpty() ? QList<QByteArray>() : lines.last().split(' ');
    if (f.size() != 2) return r;
    r.peakMB = f[0].toDouble() / 1024.0;
    r.seconds = f[1].toDouble();
    r.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

double baselineMB(const QString& format) {
    static std::map<QString, double> cache;
    auto it = cache.find(format);
    if (it != cache.end()) return it->second;
    const QString in = dir().filePath(QStringLiteral("empty.rtf"));
    QFile f(in);
    f.open(QIODevice::WriteOnly);
    f.write("{\\rtf1 x}");
    f.close();
    return cache[format] = runTextutil(format, in, dir().filePath(QStringLiteral("empty.out"))).peakMB;
}

void measure(benchmark::State& state, const char* name, QByteArray (*make)(qsizetype), const char* format) {
    const QString in = dir().filePath(QString::fromLatin1(name) + QStringLiteral(".rtf"));
    if (!QFile::exists(in)) {
        QFile f(in);
        f.open(QIODevice::WriteOnly);
        f.write(make(kShapeSize));
    }
    const double inputMB = double(QFileInfo(in).size()) / (1024.0 * 1024.0);
    const double base = baselineMB(QString::fromLatin1(format));
    Run r;
    for (auto _ : state) {
        r = runTextutil(QString::fromLatin1(format), in, dir().filePath(QString::fromLatin1(name) + QStringLiteral(".out")));
        if (!r.ok) state.SkipWithError("textutil failed");
        state.SetIterationTime(r.seconds);
    }
    state.counters["input_MB"] = inputMB;
    state.counters["peak_MB"] = r.peakMB;
    state.counters["peak_per_input"] = (r.peakMB - base) / inputMB;
    state.counters["seconds"] = r.seconds;
}

#define VM_SHAPE(fn, fmt) \
    BENCHMARK_CAPTURE(measure, fn##_##fmt, #fn, fn, #fmt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)

VM_SHAPE(mixed10MB, html);
VM_SHAPE(mixed10MB, txt);
VM_SHAPE(listOverrides, txt);
VM_SHAPE(tabRows, txt);
VM_SHAPE(tabPrefixes, txt);
VM_SHAPE(nestedJumps, txt);
VM_SHAPE(pnNumbering, txt);
VM_SHAPE(footnotes, txt);
VM_SHAPE(fontTable, txt);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
