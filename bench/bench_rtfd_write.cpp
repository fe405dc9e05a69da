// Saving an RTFD package with many pictures of one name: each name is found in one step,
// so the time grows with the number of pictures, not with its square.
#include "platform/richtext/RtfdPackage.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

rt::Document pictures(int count) {
    rt::DocumentBuilder b;
    for (int i = 0; i < count; ++i) {
        rt::Attachment a;
        a.fileName = QStringLiteral("image.png");
        a.data = QByteArray("\x89PNG picture ") + QByteArray::number(i);
        a.format = QStringLiteral("png");
        b.addAttachment(a);
    }
    return b.finish({});
}

void BM_RtfdWriteManyPictures(benchmark::State& state) {
    const rt::Document doc = pictures(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!rt::WriteRTFD(doc, dir.filePath(QStringLiteral("many.rtfd")))) return state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(BM_RtfdWriteManyPictures)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
