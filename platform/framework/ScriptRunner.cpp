#include "platform/framework/ScriptRunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Services.h"
#include "platform/framework/Shell.h"

namespace fw {

namespace {

// The longest a script may take: two minutes, and for long parameters (a text to speak and
// write, say) two seconds more for every thousand bytes of them.
constexpr qint64 kBaseTimeOutMs = 120 * 1000;
constexpr qint64 kTimeOutMsPerKilobyte = 2000;

// Waits for the script to end by `deadline` while the windows keep painting (and a screen
// reader gets its answers); what the user types or clicks meanwhile waits until after it.
// False when the deadline passed.
bool waitPainting(QProcess& process, const QDeadlineTimer& deadline) {
    if (!QCoreApplication::instance())
        return process.waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        timer.start(int(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 1000))));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return process.state() == QProcess::NotRunning;
}

} // namespace

long long ScriptTimeOutMs(const std::vector<std::string>& parameters) {
    long long bytes = 0;
    for (const auto& p : parameters) bytes += (long long)p.size();
    return kBaseTimeOutMs + bytes / 1000 * kTimeOutMsPerKilobyte;
}

void RunScript(const FolderItem& script, const std::vector<std::string>& parameters) {
    if (auto& runner = services().scriptRunner) {
        runner(script, parameters);
        return;
    }
    const std::string& path = script.NativePath();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw IOException("スクリプト「" + path + "」が見つかりません。", ENOENT);
    if (!S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0)
        throw IOException("スクリプト「" + path + "」を実行できません。", EACCES);

    // The parameters reach the script byte for byte on its standard input, each as
    // "<length>:<bytes>": no size limit, no shell, and nothing in the process list.
    std::string input;
    for (const auto& p : parameters) input += std::to_string(p.size()) + ":" + p;

    const QDeadlineTimer deadline(ScriptTimeOutMs(parameters));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QString::fromStdString(ChildSearchPath()));
    environment.insert(QStringLiteral("VELMARINE_SCRIPT_PARAMETERS"), QStringLiteral("stdin"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QString::fromStdString(path), QStringList());
    if (!process.waitForStarted(-1))
        throw IOException("スクリプト「" + path + "」を実行できません: " + process.errorString().toStdString(), EACCES);
    if (!input.empty()) {
        process.write(input.data(), qint64(input.size()));
        // a script that ends without reading all of it simply stops the writing
        while (process.bytesToWrite() > 0 && process.state() == QProcess::Running && !deadline.hasExpired())
            if (!process.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())))) break;
    }
    process.closeWriteChannel();

    if (!waitPainting(process, deadline)) {
        process.kill();
        process.waitForFinished(2000);
        throw RuntimeException("スクリプト「" + script.Name() + "」が時間内に終わりませんでした。");
    }
    if (process.exitStatus() != QProcess::NormalExit)
        throw RuntimeException("スクリプト「" + script.Name() + "」が異常終了しました。");
    if (process.exitCode() != 0) {
        std::string message = QString::fromUtf8(process.readAllStandardError()).trimmed().toStdString();
        if (message.empty())
            message = "スクリプト「" + script.Name() + "」が失敗しました（終了コード " + std::to_string(process.exitCode()) + "）。";
        throw RuntimeException(message);
    }
}

} // namespace fw
