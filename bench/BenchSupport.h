#pragma once
// What the benchmark programs share: the peak-memory counter and the start of a program
// that times the AppKit layer's text views.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/Install.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/FontSubstitutes.h"
#include "platform/objc/MessageSend.h"

namespace vmbench {

inline void PeakMemory(benchmark::State& state) {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    state.counters["peak_MB"] = double(ru.ru_maxrss) / 1024.0;
}

// Offscreen unless a platform is chosen, with the AppKit layer installed and the faces the
// application draws documents with.
inline int RunTextViewBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appkit::Install();
    fw::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The caret in the middle of the text, shown there in an active window and painted once,
// as a document window stands when the user starts typing.
inline void ShowTheMiddle(appkit::NSTextView* view, QWidget* window) {
    const objc::NSRange middle{objc::NSUInteger(view->length() / 2), 0};
    view->setSelectedRange(middle);
    objc::msgSend<void>(view, objc::sel_registerName("scrollRangeToVisible:"), middle);
    view->focus();
    window->activateWindow();
    QApplication::processEvents();
    view->editor()->viewport()->repaint();
}

} // namespace vmbench
