// Opening each hostile shape in the window (File > Open up to the first paint), and pasting
// it from the clipboard into the window's text (as HTML or RTF, by its ending), as a whole
// process: the program runs itself once per shape and way under /usr/bin/time and reports
// the peak resident memory and the time. Goal for every shape: peak <= 50 x input + 150 MB
// and the open within 2 s. An over-size attachment (an RTFD package holding a sparse
// 2 GB file) is one of the shapes.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <unistd.h>

#include "app/App.h"
#include "app/Startup.h"
#include "bench/HostileShapes.h"
#include "platform/appkit/EditorView.h"
#include "platform/appkit/Install.h"
#include "platform/appkit/NSScrollView.h"
#include "platform/appkit/NSTextView.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/FontSubstitutes.h"
#include "platform/framework/OpenDialog.h"
#include "platform/framework/Services.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/Window.h"
#include "platform/inputsource/RecordingBackend.h"
#include "window/MainWindow.h"

namespace {

// The child: start the application on a temporary bundle, open the file (or paste it),
// paint, print the milliseconds that took.
int openOnce(int argc, char** argv, const char* path, bool paste) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    appkit::Install();
    fw::InstallFontSubstitutes();
    QTemporaryDir root, config, temp;
    fw::testing::MakeBundle(root.path().toStdString());
    fw::testing::SetApplicationDataFolder(config.path().toStdString());
    fw::testing::SetTemporaryFolder(temp.path().toStdString());
    fw::services().inputBackend = std::make_shared<inputsource::RecordingBackend>();
    const std::string document = path;
    fw::services().openDialog = [document](const fw::OpenDialog&, fw::Window*) { return fw::FolderItem::FromPath(document); };
    fw::services().msgBox = [](const std::string&) {};
    _EarlyStartup();
    App::Current()->Event_Open();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    fw::Implicit<MainWindow>()->textChangFlag = false;
    if (paste) {
        QFile f(QString::fromLocal8Bit(path));
        f.open(QIODevice::ReadOnly);
        auto* mime = new QMimeData;
        if (document.ends_with(".html")) mime->setHtml(QString::fromUtf8(f.readAll()));
        else mime->setData(QStringLiteral("text/rtf"), f.readAll());
        QGuiApplication::clipboard()->setMimeData(mime);
        t.start();   // what the program does after the user's Ctrl+V
        auto* scroll = dynamic_cast<appkit::NSScrollView*>(fw::Implicit<MainWindow>()->MainTextArea()->Handle());
        scroll->documentView()->editor()->paste();
    } else {
        App::Current()->_FileOpen_Action();
    }
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
    std::printf("open_ms %lld\n", t.elapsed());
    std::fflush(stdout);
    std::_Exit(0);   // the measure is taken; tearing the windows down is not part of it
}

struct Run {
    double peakMB = 0, openSeconds = 0, processSeconds = 0;
    bool ok = false;
};

Run runChild(const QString& file, bool paste) {
    QProcess p;
    // A group of its own, so that a run past the time limit ends with the program in it
    // (killing /usr/bin/time alone would leave the program running).
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(QStringLiteral("/usr/bin/time"), {QStringLiteral("-f"), QStringLiteral("time %M %e"),
                                               QCoreApplication::applicationFilePath(),
                                               paste ? QStringLiteral("--paste-once") : QStringLiteral("--open-once"), file});
    Run r;
    if (!p.waitForFinished(300000)) {
        if (p.processId() > 0) ::kill(-pid_t(p.processId()), SIGKILL);
        p.kill();
        p.waitForFinished();
        return r;
    }
    const QList<QByteArray> out = p.readAllStandardOutput().split('\n');
    const QList<QByteArray> err = p.readAllStandardError().split('\n');
    for (const QByteArray& l : out)
        if (l.startsWith("open_ms ")) r.openSeconds = l.mid(8).toDouble() / 1000.0, r.ok = true;
    for (const QByteArray& l : err) {
        const QList<QByteArray> f = l.trimmed().split(' ');
        if (f.size() == 3 && f[0] == "time") r.peakMB = f[1].toDouble() / 1024.0, r.processSeconds = f[2].toDouble();
    }
    r.ok = r.ok && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return r;
}

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

void report(benchmark::State& state, const QString& file, qint64 inputBytes, bool paste = false) {
    Run r;
    for (auto _ : state) {
        r = runChild(file, paste);
        if (!r.ok) return state.SkipWithError("the open did not finish");
        state.SetIterationTime(r.openSeconds);
    }
    const double inputMB = double(inputBytes) / (1024.0 * 1024.0);
    state.counters["input_MB"] = inputMB;
    state.counters["peak_MB"] = r.peakMB;
    state.counters["goal_MB"] = 50 * inputMB + 150;
    state.counters["open_s"] = r.openSeconds;
    state.counters["process_s"] = r.processSeconds;
}

void shape(benchmark::State& state, const vmbench::HostileShape& s, bool paste) {
    const QString file = dir().filePath(QString::fromLatin1(s.name) + QLatin1Char('-') + QString::fromLatin1(s.fileName));
    if (!QFile::exists(file)) {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(s.make());
    }
    report(state, file, QFileInfo(file).size(), paste);
}

// A package whose one attachment is a sparse file of 2 GB: only its text counts as input.
void BM_Open_sparse_attachment_2gb(benchmark::State& state) {
    const QString package = dir().filePath(QStringLiteral("sparse.rtfd"));
    if (!QFileInfo::exists(package)) {
        QDir().mkpath(package);
        QFile txt(package + QStringLiteral("/TXT.rtf"));
        txt.open(QIODevice::WriteOnly);
        txt.write("{\\rtf1 before {{\\NeXTGraphic big.dat \\width200 \\height200}\\'ac} after}");
        txt.close();
        QFile big(package + QStringLiteral("/big.dat"));
        big.open(QIODevice::WriteOnly);
        if (!big.resize(qint64(2) * 1024 * 1024 * 1024)) return state.SkipWithError("no sparse file here");
    }
    report(state, package, QFileInfo(package + QStringLiteral("/TXT.rtf")).size());
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--open-once") == 0 || std::strcmp(argv[i], "--paste-once") == 0)
            return openOnce(argc, argv, argv[i + 1], std::strcmp(argv[i], "--paste-once") == 0);
    QCoreApplication app(argc, argv);
    static const std::vector<vmbench::HostileShape> shapes = vmbench::HostileShapes();
    for (const vmbench::HostileShape& s : shapes)
        benchmark::RegisterBenchmark((std::string("BM_Open_") + s.name).c_str(), shape, s, false)
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    for (const vmbench::HostileShape& s : shapes)
        benchmark::RegisterBenchmark((std::string("BM_Paste_") + s.name).c_str(), shape, s, true)
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Open_sparse_attachment_2gb", BM_Open_sparse_attachment_2gb)
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
