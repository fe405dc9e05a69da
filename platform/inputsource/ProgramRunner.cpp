/*
 * Finds a program by looking through directories, and runs one to its end while the calling thread
 * waits. Run reports through flags in its result: a program that does not start leaves every
 * default in place, and one that overruns is killed and leaves no output.
 */
#include "platform/inputsource/ProgramRunner.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace inputsource {

namespace {

constexpr qint64 kMaxOutput = 1 << 20;

} // namespace

std::string ProgramRunner::FindProgram(const std::string& name, const std::vector<std::string>& directories) {
    // A name with a slash would reach outside the listed directories, so it finds nothing.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    for (const auto& dir : directories) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

ProgramResult ProgramRunner::Run(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
                                 const std::vector<std::pair<std::string, std::string>>& environment) {
    ProgramResult result;
    QProcess process;
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    process.setProgram(QString::fromStdString(program));
    process.setArguments(args);
    // With the null device as input, a program that reads finds the end at once instead of waiting
    // for a terminal.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!environment.empty()) {
        // Setting an environment replaces the whole of it, so the additions go on top of this
        // process's own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [key, value] : environment) env.insert(QString::fromStdString(key), QString::fromStdString(value));
        process.setProcessEnvironment(env);
    }
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs)) return result;
    result.started = true;
    // The time-out counts afresh here: with 1000 ms, start and finish may take nearly 2000
    // together.
    if (!process.waitForFinished(timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(500);
        return result;
    }
    result.output = process.read(kMaxOutput).toStdString();
    // A crash has no exit code of its own; -1 keeps succeeded() false.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace inputsource
