// Throughput of the rich-text paths on a generated ~10 MB RTF of mixed Latin
// and Japanese text with bold, italic, underline, colour and font runs.
//   RTF -> HTML (what textutil does), RTF -> QTextDocument (opening a file),
//   QTextDocument -> RTF (saving).
#include "bench/GeneratedRtf.h"
#include "platform/richtext/HtmlWriter.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextDocumentBridge.h"
#include "bench/BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// Generated on the first call and then shared. The benchmarks call it before their loops, so
// making the input is never timed.
const QByteArray& rtf() {
    static const QByteArray data = vmbench::MakeMixedRtf(10 * 1024 * 1024);
    return data;
}

// Times reading and HTML writing together; BM_RtfRead times the reading alone, so the difference
// is roughly the writer's share.
void BM_RtfToHtml(benchmark::State& state) {
    const QByteArray& data = rtf();
    for (auto _ : state) {
        QByteArray html = rt::ToHTML(rt::ReadRTF(data));
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
    vmbench::PeakMemory(state);
}

void BM_RtfRead(benchmark::State& state) {
    const QByteArray& data = rtf();
    for (auto _ : state) {
        rt::Document d = rt::ReadRTF(data);
        benchmark::DoNotOptimize(d.text.data());
        // The input is the same in each iteration, so overwriting these counters leaves the same
        // values.
        state.counters["runs"] = double(d.runs.size());
        state.counters["paragraphs"] = double(d.paragraphs.size());
        state.counters["chars"] = double(d.text.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}

void BM_RtfToQTextDocument(benchmark::State& state) {
    const QByteArray& data = rtf();
    for (auto _ : state) {
        // A new document for each iteration, so none is filled over old content; its construction
        // and destruction are part of the time.
        QTextDocument q;
        rt::ToQTextDocument(rt::ReadRTF(data), q);
        benchmark::DoNotOptimize(q.characterCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
    vmbench::PeakMemory(state);
}

// Reading and filling the document happen once before the loop, so only the writing is timed.
void BM_QTextDocumentToRtf(benchmark::State& state) {
    QTextDocument q;
    rt::ToQTextDocument(rt::ReadRTF(rtf()), q);
    qsizetype written = 0;
    for (auto _ : state) {
        QByteArray out = rt::RTFFromQTextDocument(q);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // The rate is based on the RTF produced, whose size can differ from the generated input.
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
}

// Writes straight from the parsed model, with no QTextDocument involved, for comparison with
// BM_QTextDocumentToRtf.
void BM_ModelToRtf(benchmark::State& state) {
    const rt::Document d = rt::ReadRTF(rtf());
    qsizetype written = 0;
    for (auto _ : state) {
        QByteArray out = rt::WriteRTF(d);
        written = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * written);
}

} // namespace

// Iterations are added until at least two seconds have been measured, so faster cases get more
// repetitions.
BENCHMARK(BM_RtfToHtml)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RtfToQTextDocument)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_QTextDocumentToRtf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ModelToRtf)->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv) {
    // Set before the application object is created, because the platform plugin is chosen there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);   // fonts for QTextDocument
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the options it knows, so whatever is left is a mistake and ends the
    // run with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
