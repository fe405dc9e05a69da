// Typing into a shown 1 MB document with continuous spell checking on: the time
// from a key press to the repainted text, in plain text and in a styled document
// (runs of different fonts, sizes and colours, read from RTF as a file is opened),
// and the spell check of the paragraph a key changes (of a few words around the
// change in a long paragraph).
//   target: at most 12 ms per key at the 99th percentile in the styled document,
//   under 16 ms in plain text.
// Typing into one long paragraph (100 000 and 1 000 000 characters, no break in
// them), ASCII keys, kana committed by the input method and the keys of a conversion alike.
//   target: p99 at most 16 ms for 100 000 characters, 50 ms for 1 000 000.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <random>
#include <vector>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/SpellChecker.h"
#include "platform/appkit/SpellingLayer.h"
#include "platform/appkit/TextViewBackend.h"
#include "platform/appkit/TextViewTools.h"
#include "platform/objc/MessageSend.h"
#include "bench/BenchSupport.h"

namespace {

// English with a misspelling now and then, and Japanese, in paragraphs of a few lines.
QString makeText(qsizetype target) {
    static const char* words[] = {"the",   "quick",  "brown", "fox",     "jumps", "over",   "lazy",  "dog",
                                  "while", "writer", "keeps", "typing",  "words", "recieve", "teh",  "paragraph",
                                  "green", "house",  "under", "morning", "light", "seperate", "river", "stone"};
    static const char16_t* japanese[] = {u"吾輩は猫である。", u"名前はまだ無い。", u"どこで生れたかとんと見当がつかぬ。"};
    std::mt19937 rng(7);
    QString out;
    out.reserve(target + 512);
    while (out.size() < target) {
        const int n = 30 + int(rng() % 60);
        for (int i = 0; i < n; ++i) {
            if (rng() % 9 == 0) out += QString::fromUtf16(japanese[rng() % 3]);
            else out += QString::fromLatin1(words[rng() % 24]);
            out += u' ';
        }
        out += u'\n';
    }
    return out;
}

// The same words as RTF, each run in one of several fonts, sizes and colours.
QByteArray makeStyledRtf(qsizetype characters) {
    static const char* looks[] = {"\\f0\\fs24\\cf0 ", "\\f1\\fs28\\cf1 ", "\\f2\\fs36\\cf2 ", "\\f3\\fs20\\cf3 ",
                                  "\\f0\\fs32\\cf2\\b ", "\\f2\\fs24\\cf1\\i "};
    const QString text = makeText(characters);
    std::mt19937 rng(11);
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl\\f0\\froman\\fcharset0 Times-Roman;"
                     "\\f1\\fnil\\fcharset128 HiraMinProN-W3;\\f2\\fswiss\\fcharset0 Helvetica;\\f3\\fmodern\\fcharset0 Courier;}"
                     "{\\colortbl;\\red190\\green0\\blue0;\\red0\\green60\\blue190;\\red0\\green120\\blue40;}\n\\pard ";
    out.reserve(text.size() * 3);
    qsizetype i = 0;
    while (i < text.size()) {
        out += "\\plain";
        out += looks[rng() % 6];
        for (qsizetype end = std::min(text.size(), i + 20 + qsizetype(rng() % 60)); i < end; ++i) {
            const QChar c = text[i];
            if (c == u'\n') out += "\\par\n";
            else if (c.unicode() < 128) out += char(c.unicode());
            else out += "\\u" + QByteArray::number(int(c.unicode())) + "?";
        }
    }
    out += "}";
    return out;
}

// One paragraph of about that many characters: the words above with no break between them.
QString makeParagraph(qsizetype characters) {
    QString s = makeText(characters);
    s.replace(u'\n', u' ');
    s.truncate(characters);
    return s;
}

struct ShownView {
    appkit::TextViewBackend backend;
    appkit::NSTextView* view = backend.textView();
    explicit ShownView(bool spelling, bool styled = false, qsizetype paragraph = 0) {
        auto* w = static_cast<QWidget*>(backend.Widget());
        w->resize(850, 878);
        w->show();
        if (styled) {
            QTemporaryDir dir;
            QFile f(dir.filePath("styled.rtf"));
            f.open(QIODevice::WriteOnly);
            f.write(makeStyledRtf(1 << 20));
            f.close();
            view->readRTFDFromFile(f.fileName());
        } else {
            view->setString(paragraph > 0 ? makeParagraph(paragraph) : makeText(1 << 20));
        }
        view->setFlag(appkit::TextViewSetting::ContinuousSpellChecking, spelling);
        // As a document window shows it: with the inspector bar and the ruler following the caret.
        view->setFlag(appkit::TextViewSetting::UsesInspectorBar, true);
        view->setFlag(appkit::TextViewSetting::RulerVisible, true);
        // Type in the middle of the document, where it is shown.
        vmbench::ShowTheMiddle(view, w);
    }
    ~ShownView() { delete static_cast<QWidget*>(backend.Widget()); }
};

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void percentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

// A key as the keyboard sends it, then the repaint the user waits for. With atTop the
// paragraph typed in is the first one shown, so a key that adds a line moves all the
// lines below it: the whole view is drawn again.
void typeAndPaint(benchmark::State& state, bool spelling, bool styled = false, bool atTop = false) {
    ShownView shown(spelling, styled);
    state.counters["chars"] = double(shown.view->length());
    appkit::EditorView* editor = shown.view->editor();
    if (atTop) {
        const QTextBlock b = editor->document()->findBlock(int(shown.view->selectedRange().location));
        const QRectF r = editor->document()->documentLayout()->blockBoundingRect(b);
        editor->verticalScrollBar()->setValue(editor->mapFromScene(r.topLeft()).y() + editor->verticalScrollBar()->value());
        QApplication::processEvents();
    }
    static const char keys[] = "word tset ";
    std::vector<double> ms, keyMs, cpuMs;
    size_t i = 0;
    for (auto _ : state) {
        const QChar c = QLatin1Char(keys[i++ % (sizeof keys - 1)]);
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
        const auto keyed = std::chrono::steady_clock::now();
        // The repaint the key asked for, as the event loop does it.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        const auto painted = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(painted - start).count());
        keyMs.push_back(std::chrono::duration<double, std::milli>(keyed - start).count());
        cpuMs.push_back(threadCpuMs() - cpuStart);
    }
    // The work itself, without the waits a busy machine adds.
    std::sort(cpuMs.begin(), cpuMs.end());
    if (!cpuMs.empty()) state.counters["cpu_p99_ms"] = cpuMs[std::min(cpuMs.size() - 1, cpuMs.size() * 99 / 100)];
    // Of which the key's own handling (the edit, the layout of its paragraph, the typing aids).
    std::sort(keyMs.begin(), keyMs.end());
    if (!keyMs.empty()) state.counters["key_p99_ms"] = keyMs[std::min(keyMs.size() - 1, keyMs.size() * 99 / 100)];
    percentiles(state, ms);
}

// Keys typed into the middle of one long paragraph, as the keyboard sends them or as
// the input method commits kana, each followed by the repaint. With composing, each key
// is what a conversion sends: the text being composed grows (にほ, にほん) and every
// fourth key commits it.
void typeInLongParagraph(benchmark::State& state, bool kana, bool composing = false) {
    ShownView shown(true, false, state.range(0));
    state.counters["chars"] = double(shown.view->length());
    appkit::EditorView* editor = shown.view->editor();
    static const char16_t* kanaKeys[] = {u"に", u"ほ", u"ん", u"ご", u"。"};
    static const char keys[] = "word tset ";
    std::vector<double> ms, keyMs;
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (composing) {
            static const char16_t* steps[] = {u"に", u"にほ", u"にほん"};
            const size_t step = i++ % 4;
            QInputMethodEvent e(step < 3 ? QString::fromUtf16(steps[step]) : QString(), {});
            if (step == 3) e.setCommitString(QStringLiteral("日本"));
            QApplication::sendEvent(editor, &e);
        } else if (kana) {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf16(kanaKeys[i++ % 5]));
            QApplication::sendEvent(editor, &commit);
        } else {
            const QChar c = QLatin1Char(keys[i++ % (sizeof keys - 1)]);
            QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &release);
        }
        const auto keyed = std::chrono::steady_clock::now();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        keyMs.push_back(std::chrono::duration<double, std::milli>(keyed - start).count());
    }
    // Of which the key's own handling: the edit and the layout of the paragraph.
    std::sort(keyMs.begin(), keyMs.end());
    if (!keyMs.empty()) state.counters["key_p99_ms"] = keyMs[std::min(keyMs.size() - 1, keyMs.size() * 99 / 100)];
    percentiles(state, ms);
}

void BM_KeyInALongParagraph(benchmark::State& state) { typeInLongParagraph(state, false); }
void BM_KanaInALongParagraph(benchmark::State& state) { typeInLongParagraph(state, true); }
void BM_ComposingInALongParagraph(benchmark::State& state) { typeInLongParagraph(state, true, true); }

void BM_KeyToRepaintWithSpelling(benchmark::State& state) { typeAndPaint(state, true); }
void BM_KeyToRepaintWithoutSpelling(benchmark::State& state) { typeAndPaint(state, false); }
void BM_KeyToRepaintStyledWithSpelling(benchmark::State& state) { typeAndPaint(state, true, true); }
void BM_KeyToRepaintStyledWithSpellingAtTheTop(benchmark::State& state) { typeAndPaint(state, true, true, true); }

// The check a key costs: its paragraph, changed by one character, checked again.
void BM_SpellCheckOfAParagraph(benchmark::State& state) {
    QTextDocument doc;
    doc.setPlainText(makeText(400).section(u'\n', 0, 0));
    appkit::SpellingLayer layer(&doc);
    layer.setEnabled(true);
    QTextCursor c(&doc);
    c.setPosition(doc.firstBlock().length() / 2);
    std::vector<double> ms;
    size_t misspelt = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.insertText(QStringLiteral("e"));
        misspelt = layer.misspellings(doc.firstBlock()).size();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["words"] = double(appkit::SpellChecker::words(doc.firstBlock().text()).size());
    state.counters["misspelt"] = double(misspelt);
    percentiles(state, ms);
}

// A long paragraph (20 000 characters): only the words around the change are looked at.
void BM_SpellCheckInALongParagraph(benchmark::State& state) {
    QTextDocument doc;
    QString one = makeText(20000);
    one.replace(u'\n', u' ');
    doc.setPlainText(one);
    appkit::SpellingLayer layer(&doc);
    layer.setEnabled(true);
    layer.misspellings(doc.firstBlock());
    QTextCursor c(&doc);
    const int at = doc.firstBlock().length() / 2;
    c.setPosition(at);
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        c.insertText(QStringLiteral("e"));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // What the editor's document tells the layer of the change, then the ask.
        layer.contentsChange(c.position() - 1, 0, 1);
        benchmark::DoNotOptimize(layer.misspellings(doc.firstBlock()).size());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    percentiles(state, ms);
}

} // namespace

BENCHMARK(BM_KeyToRepaintWithSpelling)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_KeyToRepaintWithoutSpelling)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_KeyToRepaintStyledWithSpelling)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_KeyToRepaintStyledWithSpellingAtTheTop)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_KeyInALongParagraph)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_KanaInALongParagraph)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ComposingInALongParagraph)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SpellCheckOfAParagraph)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SpellCheckInALongParagraph)->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv) { return vmbench::RunTextViewBenchmarks(argc, argv); }
