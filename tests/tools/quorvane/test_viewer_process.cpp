// The built viewer as the application launches it: `Quorvane.app/run` with no
// arguments, from any working folder. It stays up until it is told to go.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "tests/tools/quorvane/HelpFixture.h"

namespace {

TEST(ViewerProcess, StartsAndKeepsRunningUntilClosed) {
    vmtest::TempDir elsewhere;   // pages are found beside the program, not in the working folder
    QProcess viewer;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(env);
    viewer.setWorkingDirectory(QString::fromStdString(elsewhere.path()));
    viewer.start(qvtest::BundleApp() + "/run", {});
    ASSERT_TRUE(viewer.waitForStarted(5000)) << viewer.errorString().toStdString();

    const bool ended = viewer.waitForFinished(1200);
    EXPECT_FALSE(ended) << "exited with " << viewer.exitCode() << ": "
                        << viewer.readAllStandardError().toStdString();
    if (!ended) {
        viewer.terminate();
        if (!viewer.waitForFinished(3000)) viewer.kill();
        viewer.waitForFinished(3000);
    }
}

} // namespace
