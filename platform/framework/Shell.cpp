/*
 * Runs a command line through /bin/sh under a time limit and keeps its merged output and exit
 * code, and builds the PATH given to child processes.
 */
#include "platform/framework/Shell.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>

#include "platform/framework/KnownFolder.h"

namespace fw {

std::string ChildSearchPath() {
    const char* current = std::getenv("PATH");
    // An empty PATH is treated like a missing one.
    std::string path = current && *current ? current : "/usr/local/bin:/usr/bin:/bin";
    if (auto resources = KnownFolder::Resources()) path = resources->NativePath() + "/bin:" + path;
    return path;
}

void Shell::Execute(const std::string& commandLine) {
    result_.clear();
    // Replaced only after a normal exit, so a command killed by a signal also leaves -1.
    exitCode_ = -1;

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QString::fromStdString(ChildSearchPath()));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromStdString(commandLine)});
    if (!process.waitForStarted(-1)) {
        result_ = process.errorString().toStdString();
        return;
    }
    process.closeWriteChannel();   // a command that reads its input sees the end at once

    const bool finished = process.waitForFinished(TimeOutSeconds > 0 ? TimeOutSeconds * 1000 : -1);
    if (!finished) {
        process.kill();
        process.waitForFinished(2000);
    }
    // Read after a timeout too, so the output that came before the kill is kept.
    const QByteArray output = process.readAll();
    result_.assign(output.constData(), size_t(output.size()));
    if (finished && process.exitStatus() == QProcess::NormalExit) exitCode_ = process.exitCode();
}

std::string Shell::Quote(const std::string& argument) {
    std::string out = "'";
    for (char c : argument) {
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // added and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    out += '\'';
    return out;
}

} // namespace fw
