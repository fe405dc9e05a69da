// Opening a generated ~10 MB RTF of mixed Latin and Japanese text with bold,
// italic, underline, colour and font runs into a shown text view, and the counters
// the document window asks for once a second on such a document (character count
// and the line number of its end) right after an edit.
//   target: readRTFDFromFile: with the first paint at most 0.5 s; a counter tick well
//   under a millisecond.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <random>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextViewBackend.h"
#include "bench/GeneratedRtf.h"
#include "bench/BenchSupport.h"

namespace {

const QString& rtfPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("big.rtf");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(vmbench::MakeMixedRtf(10 * 1024 * 1024));
        return p;
    }();
    return path;
}

// A scroll view the size of a document window's text area, shown.
struct ShownView {
    appkit::TextViewBackend backend;
    appkit::NSTextView* view = backend.textView();
    ShownView() {
        auto* w = static_cast<QWidget*>(backend.Widget());
        w->resize(850, 878);
        w->show();
        QApplication::processEvents();
    }
    ~ShownView() { delete static_cast<QWidget*>(backend.Widget()); }
};

void BM_ReadRTFDFromFileIntoShownView(benchmark::State& state) {
    const QString& path = rtfPath();
    const qint64 bytes = QFileInfo(path).size();
    ShownView shown;
    for (auto _ : state) {
        if (!shown.view->readRTFDFromFile(path)) state.SkipWithError("read failed");
        // The first picture of the text, as the user sees it.
        shown.view->editor()->viewport()->repaint();
        state.PauseTiming();
        state.counters["chars"] = double(shown.backend.Length());
        shown.view->setString(QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    vmbench::PeakMemory(state);
}

// The once-a-second counters right after a keystroke: length in characters and the
// line number of the end.
void BM_CounterTickAfterAnEdit(benchmark::State& state) {
    ShownView shown;
    shown.view->readRTFDFromFile(rtfPath());
    QApplication::processEvents();
    shown.view->setSelectedRange({objc::NSUInteger(shown.view->length() / 2), 0});
    int64_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shown.backend.ReplaceSelection("x");
        state.ResumeTiming();
        const int64_t n = shown.backend.Length();
        lines = shown.backend.LineNumber(n) + 1;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    vmbench::PeakMemory(state);
}

// Character positions of the selection and line numbers anywhere in the document,
// converted from UTF-16 units without a scan of the text.
void BM_CharacterPositionsAndLines(benchmark::State& state) {
    ShownView shown;
    shown.view->readRTFDFromFile(rtfPath());
    const int64_t n = shown.backend.Length();
    shown.backend.SetSelection(n / 3, 10);
    std::mt19937 rng(5);
    for (auto _ : state) {
        const int64_t at = int64_t(rng() % uint64_t(n));
        benchmark::DoNotOptimize(shown.backend.SelStart() + shown.backend.SelLength() + shown.backend.LineNumber(at));
    }
}

} // namespace

BENCHMARK(BM_ReadRTFDFromFileIntoShownView)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CounterTickAfterAnEdit)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_CharacterPositionsAndLines)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return vmbench::RunTextViewBenchmarks(argc, argv); }
