// Opening HTML pages of a few MB the way File > Open reads them into the text view: every
// shape within a few seconds (nesting is bounded before the toolkit's import).
#include "bench/BenchSupport.h"
#include "platform/richtext/TextFileReader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// Pieces are joined as given, so a piece that opens a tag without closing it nests n deep: 100000
// times "<div>" gives 500000 bytes between the 12 of the head and the 14 of the closing tags.
QByteArray repeat(const QByteArray& piece, int n, const QByteArray& head = "<html><body>") {
    QByteArray out = head;
    out.reserve(head.size() + piece.size() * n);
    for (int i = 0; i < n; ++i) out += piece;
    return out + "</body></html>";
}

// The name serves twice, as the stem of the file written and as the suffix of the benchmark's
// name, so it must be unique and fit for a path.
struct Page {
    const char* name;
    std::function<QByteArray()> make;
};

// Registered benchmarks hold pointers into this array until they run, so it has static storage.
const Page kPages[] = {
    {"paragraphs_3mb", [] { return repeat("<p>Some words of a paragraph, a few of them <b>bold</b>.</p>\n", 50000); }},
    {"styled_spans_3mb", [] { return repeat("<span style=\"color:#c00; margin-left:1in; font-size:10pt\">w</span> ", 45000); }},
    {"nested_divs_100k", [] { return repeat("<div>", 100000) + "deep"; }},
    {"unclosed_bold_200k", [] { return repeat("<b>x", 200000); }},
    {"nested_tables_2000", [] { return repeat("<table><tr><td>a</td><td>", 2000); }},
    {"sibling_tables_20k", [] { return repeat("<table><tr><td>a</td><td>b</td></tr></table>", 20000); }},
    {"flat_list_20k", [] { return repeat("<li>item of a long list</li>", 20000, "<html><body><ol>"); }},
    {"flat_list_100k", [] { return repeat("<li>item of a long list</li>", 100000, "<html><body><ol>"); }},
};

void BM_HtmlOpen(benchmark::State& state, const Page* page) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(page->name) + QStringLiteral(".html"));
    // Built and written ahead of the loop, so that only reading and import are timed.
    const QByteArray bytes = page->make();
    {
        // The inner scope closes the file, which flushes its buffered bytes before the reader
        // opens the path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    for (auto _ : state) {
        QTextDocument view;
        if (!rt::ReadTextFileIntoQTextDocument(path, view)) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(view.characterCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    vmbench::PeakMemory(state);
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin when constructed; a
    // value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Takes Qt's own options out of argv before the benchmark library rejects what it doesn't
    // know.
    QGuiApplication app(argc, argv);
    for (const Page& p : kPages)
        benchmark::RegisterBenchmark((std::string("BM_HtmlOpen/") + p.name).c_str(), BM_HtmlOpen, &p)
            ->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
