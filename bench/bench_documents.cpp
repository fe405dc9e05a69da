// The document commands on a generated ~10 MB RTF of mixed Latin and Japanese text
// with style, colour and font runs, through the code the menu commands run:
//   File > Open (App._FileOpen_Action) up to the first paint of the opened text,
//   File > Save as ".rtf" and as ".html".
// Targets: open < 1.5 s, save as RTF < 0.5 s, save as HTML < 1 s.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <random>

#include "app/App.h"
#include "app/Startup.h"
#include "documents/DocumentIO.h"
#include "platform/appkit/Install.h"
#include "platform/framework/OpenDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/Services.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/TextArea.h"
#include "platform/inputsource/RecordingBackend.h"
#include "platform/framework/Window.h"
#include "window/MainWindow.h"
#include "bench/BenchSupport.h"

namespace {

QByteArray MakeRtf(qsizetype target) {
    static const char16_t* japanese[] = {u"吾輩は猫である。", u"名前はまだ無い。", u"どこで生れたかとんと見当がつかぬ。"};
    static const char* latin[] = {"The quick brown fox jumps over the lazy dog. ", "Lorem ipsum dolor sit amet, ",
                                  "sed do eiusmod tempor incididunt ut labore. "};
    std::mt19937 rng(11);
    QByteArray out;
    out.reserve(target + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl\\f0\\fswiss Helvetica;\\f1\\fnil HiraginoSans-W3;}\n"
           "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green0\\blue180;}\n\\pard\\f0\\fs24 ";
    while (out.size() < target) {
        // The start value is drawn once, giving 2 to 6 runs in each paragraph.
        for (int r = 2 + int(rng() % 5); r > 0; --r) {
            switch (rng() % 5) {
            case 0: out += "\\b "; break;
            case 1: out += "\\i "; break;
            case 2: out += "\\ul "; break;
            // Only the empty default comes before the two colours here, so the valid picks are 1
            // and 2.
            case 3: out += "\\cf" + QByteArray::number(1 + rng() % 2) + ' '; break;
            default: break;
            }
            if (rng() % 2) {
                out += latin[rng() % 3];
            } else {
                out += "\\f1 ";
                for (char16_t c : std::u16string_view(japanese[rng() % 3])) out += "\\uc0\\u" + QByteArray::number(int(c)) + ' ';
                out += "\\f0 ";
            }
            out += "\\plain\\fs24 ";
        }
        out += "\\par\n";
    }
    out += "}";
    return out;
}

// The application started on a temporary bundle, its dialogs answered here.
struct Setup {
    QTemporaryDir root, config, temp;
    // The dialog answers below read these when they are called, so saveTarget can change between
    // benchmarks.
    std::string document, saveTarget;
    qint64 bytes = 0;

    // The order matters: the bundle, the folders, the input backend and the dialog answers are all
    // in place before _EarlyStartup and Event_Open run, so the application starts on them and not
    // on the user's own.
    Setup() {
        fw::testing::MakeBundle(root.path().toStdString());
        // QFile::link does not create missing folders, so the path has to exist first.
        QDir().mkpath(root.path() + "/Velmarine/Resources/bin");
        const QString textutil = QCoreApplication::applicationDirPath() + "/../dist/Velmarine/Resources/bin/textutil";
        // The link lies in another folder, so its target must be absolute; a relative one would be
        // looked up from the link's own folder.
        QFile::link(QFileInfo(textutil).absoluteFilePath(), root.path() + "/Velmarine/Resources/bin/textutil");
        fw::testing::SetApplicationDataFolder(config.path().toStdString());
        fw::testing::SetTemporaryFolder(temp.path().toStdString());
        // The user's input method is left alone.
        fw::services().inputBackend = std::make_shared<inputsource::RecordingBackend>();
        const QByteArray rtf = MakeRtf(10 * 1024 * 1024);
        bytes = rtf.size();
        document = (root.path() + "/Large.rtf").toStdString();
        QFile f(QString::fromStdString(document));
        f.open(QIODevice::WriteOnly);
        f.write(rtf);
        // Closing flushes the buffered bytes, so a later open reads the whole document.
        f.close();
        // Capturing this is sound because the one Setup is a static that is never moved.
        fw::services().openDialog =
            [this](const fw::OpenDialog&, fw::Window*) { return fw::FolderItem::FromPath(document); };
        fw::services().saveAsDialog =
            [this](const fw::SaveAsDialog&, fw::Window*) { return fw::FolderItem::FromPath(saveTarget); };
        _EarlyStartup();
        App::Current()->Event_Open();
    }
    MainWindow& window() { return *fw::Implicit<MainWindow>(); }
};

// Built on the first call and shared by all benchmarks here. That call must come after main has
// created the QApplication and run appkit::Install, since the constructor asks for the
// application's folder and starts the app.
Setup& S() {
    static Setup s;
    return s;
}

// Each benchmark calls this before its loop, which also keeps the cost of building Setup out of
// the timing.
bool HasTextView() { return GlobalModule::TextViewOf(S().window().MainTextArea()) != nullptr; }

// Times the open action together with the painting. The dialog hook answers with the generated
// file, so nothing waits for a user.
void BM_FileOpen(benchmark::State& state) {
    if (!HasTextView()) return state.SkipWithError("no text view");
    for (auto _ : state) {
        S().window().textChangFlag = false;   // no save prompt in the way
        App::Current()->_FileOpen_Action();
        // the user waits until the first screen of the new text is painted
        QApplication::processEvents();
        // repaint() draws at once, while update() would only queue the work and leave it outside
        // the measured time.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->repaint();
        benchmark::DoNotOptimize(S().window().textCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * S().bytes);
    state.counters["chars"] = double(S().window().textCount);
    vmbench::PeakMemory(state);
}

// Opens the document once, untimed, then times only SaveFile. The callers differ only in the file
// name, and so in its ending.
void Save(benchmark::State& state, const char* name) {
    if (!HasTextView()) return state.SkipWithError("no text view");
    S().window().textChangFlag = false;
    App::Current()->_FileOpen_Action();
    // Has to be set before the first SaveFile, because the save dialog's answer is read from it.
    S().saveTarget = (S().root.path() + "/" + name).toStdString();
    for (auto _ : state) {
        if (!S().window().SaveFile()) return state.SkipWithError("the save failed");
    }
    // Counts the bytes of the saved file, not of the RTF that was opened, so the rates of the two
    // formats refer to different sizes.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(QString::fromStdString(S().saveTarget)).size());
    vmbench::PeakMemory(state);
}

void BM_SaveAsRtf(benchmark::State& state) { Save(state, "Saved.rtf"); }
void BM_SaveAsHtml(benchmark::State& state) { Save(state, "Saved.html"); }

// A fixed count of three keeps these slow cases short; otherwise the library would choose the
// number of iterations itself.
BENCHMARK(BM_FileOpen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAsRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAsHtml)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. A value set
    // by the caller is kept, so the run can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appkit::Install();
    // QApplication has already taken its own options out of argv, and this call removes the
    // benchmark ones.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
