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
#include <sys/resource.h>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/Install.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextViewBackend.h"
#include "platform/framework/FontSubstitutes.h"

namespace {

// Runs of Latin and Japanese text, the Japanese both as \u and as Shift-JIS \'hh.
QByteArray makeRtf(qsizetype target) {
    static const char16_t* japanese[] = {u"吾輩は猫である。", u"名前はまだ無い。", u"どこで生れたかとんと見当がつかぬ。",
                                         u"薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。"};
    static const char* latin[] = {"Pack my box with five dozen liquor jugs. ", "How vexingly quick daft zebras jump! ",
                                  "Sphinx of black quartz, judge my vow. ", "The five boxing wizards jump quickly. "};
    static const char* sjis[] = {"\\'93\\'fa\\'96\\'7b", "\\'8c\\'ea\\'82\\'cc", "\\'95\\'b6\\'8f\\'cd"};
    std::mt19937 rng(2024);
    QByteArray out;
    out.reserve(target + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;"
           "\\f1\\fnil\\fcharset128 HiraginoMincho-W3;\\f2\\froman\\fcharset0 Times-Roman;}\n"
           "{\\colortbl;\\red255\\green255\\blue255;\\red190\\green0\\blue0;\\red0\\green60\\blue190;}\n"
           "\\pard\\f0\\fs24 ";
    while (out.size() < target) {
        for (int r = 2 + int(rng() % 4); r > 0; --r) {
            switch (rng() % 6) {
            case 0: out += "\\b "; break;
            case 1: out += "\\i "; break;
            case 2: out += "\\ul "; break;
            case 3: out += "\\cf" + QByteArray::number(2 + rng() % 2) + ' '; break;
            case 4: out += "\\f2\\fs30 "; break;
            default: break;
            }
            if (rng() % 2) {
                out += latin[rng() % 4];
            } else if (rng() % 2) {
                out += "\\f1 ";
                for (char16_t c : std::u16string_view(japanese[rng() % 4])) out += "\\u" + QByteArray::number(int(c)) + "?";
            } else {
                out += "\\f1 ";
                out += sjis[rng() % 3];
            }
            out += "\\plain\\fs24 ";
        }
        out += rng() % 3 ? "\\par\n" : "\\line\n";
    }
    out += "}";
    return out;
}

const QString& rtfPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("big.rtf");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(makeRtf(10 * 1024 * 1024));
        return p;
    }();
    return path;
}

void peakMemory(benchmark::State& state) {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = double(ru.ru_maxrss) / 1024.0;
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
    peakMemory(state);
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
    peakMemory(state);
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appkit::Install();
    fw::InstallFontSubstitutes();   // the faces the application draws documents with
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
