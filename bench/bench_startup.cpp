// Start-up: from the first start-up step to the document window shown, on a fresh bundle.
// Measured once per process, since start-up runs once per run.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "app/Startup.h"
#include "platform/framework/TestHooks.h"
#include "platform/framework/Window.h"

namespace {

void BM_StartupToWindowShown(benchmark::State& state) {
    QTemporaryDir bundle, config;
    fw::testing::MakeBundle(bundle.path().toStdString());
    fw::testing::SetApplicationDataFolder(config.path().toStdString());
    for (auto _ : state) {
        _EarlyStartup();
        App::Current()->Event_Open();
        QApplication::processEvents();
        auto* w = App::Current()->FrontWindowOfType(0);
        if (!w || !w->Visible()) state.SkipWithError("the document window was not shown");
    }
    fw::testing::ResetFolders();
}

} // namespace

BENCHMARK(BM_StartupToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
