// Steps by words in a shown 1 MB Japanese paragraph (no paragraph break in it): a
// double-click on a word, from the press to the repainted selection, and a word move
// with Ctrl+Right, and the whole-word matches of the find panel counted afresh.
//   target: the double-click answers within one frame, 16 ms at the 99th percentile.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/TextFinder.h"
#include "platform/appkit/TextViewBackend.h"
#include "platform/objc/MessageSend.h"

namespace {

struct JapaneseParagraph {
    appkit::TextViewBackend backend;
    appkit::NSTextView* view = backend.textView();
    JapaneseParagraph() {
        auto* w = static_cast<QWidget*>(backend.Widget());
        w->resize(850, 878);
        w->show();
        const QString sentence = QString::fromUtf16(u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
                                                    u"何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。");
        QString text;
        text.reserve((1 << 20) + sentence.size());
        while (text.size() < (1 << 20)) text += sentence;
        view->setString(text);
        vmbench::ShowTheMiddle(view, w);
    }
    ~JapaneseParagraph() { delete static_cast<QWidget*>(backend.Widget()); }
};

double since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void percentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

void BM_DoubleClickInA1MBJapaneseParagraph(benchmark::State& state) {
    JapaneseParagraph shown;
    appkit::EditorView* editor = shown.view->editor();
    QWidget* vp = editor->viewport();
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        // Points across the middle of the view, each on another word.
        const QPoint p(40 + (i * 37) % (vp->width() - 80), vp->height() / 2 + (i % 5) * 20);
        ++i;
        const auto start = std::chrono::steady_clock::now();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease}) {
            const bool down = t != QEvent::MouseButtonRelease;
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(vp, &e);
        }
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        ms.push_back(since(start));
        if (!shown.view->textCursor().hasSelection()) state.SkipWithError("the double-click selected nothing");
    }
    state.counters["selected"] = double(shown.view->textCursor().selectedText().size());
    percentiles(state, ms);
}

void BM_WordMoveInA1MBJapaneseParagraph(benchmark::State& state) {
    JapaneseParagraph shown;
    appkit::EditorView* editor = shown.view->editor();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, qEnvironmentVariableIsSet("PLAINKEY") ? Qt::NoModifier : Qt::ControlModifier);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
        QApplication::sendEvent(editor, &release);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        ms.push_back(since(start));
    }
    percentiles(state, ms);
}

// Whole-word matches of a particle that stands on nearly every line, in 1 MB of Japanese.
void BM_WholeWordFindIn1MBOfJapanese(benchmark::State& state) {
    JapaneseParagraph shown;
    appkit::TextFinder::options().wholeWords = true;
    appkit::TextFinder finder(*shown.view);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        // A change of the find string counts the matches afresh.
        appkit::TextFinder::findString() = i++ % 2 ? QString::fromUtf16(u"は") : QString::fromUtf16(u"猫");
        const auto start = std::chrono::steady_clock::now();
        state.counters["matches"] = double(finder.matches().size());
        ms.push_back(since(start));
    }
    appkit::TextFinder::options() = {};
    percentiles(state, ms);
}

} // namespace

BENCHMARK(BM_WholeWordFindIn1MBOfJapanese)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DoubleClickInA1MBJapaneseParagraph)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WordMoveInA1MBJapaneseParagraph)->Unit(benchmark::kMillisecond)->Iterations(300);

int main(int argc, char** argv) { return vmbench::RunTextViewBenchmarks(argc, argv); }
