/*
 * Runs programs for the resource tests and shows what they started. RunTool starts a child without
 * a shell, waits for it and gathers its exit code and output. WriteStub puts a fake program in a
 * folder, and that program leaves a record of its arguments when it runs. A test then calls
 * WaitForFile before ReadFile and Lines, because the stub may still be running after the tool has
 * returned.
 */
#include "tests/resources/ToolRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vmtest {

ToolResult RunTool(const std::string& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [k, v] : env) {
        if (v.empty()) e.remove(QString::fromStdString(k));
        else e.insert(QString::fromStdString(k), QString::fromStdString(v));
    }
    p.setProcessEnvironment(e);
    QStringList list;
    for (const auto& a : args) list << QString::fromStdString(a);
    p.start(QString::fromStdString(program), list);
    ToolResult r;
    // A program that cannot start leaves the result as it was made: exit code -1 and no text.
    if (!p.waitForStarted(5000)) return r;
    // The child sees end of file on its input, so one that reads it does not wait forever.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        // After a minute the child is killed and reaped, and its output is dropped.
        return r;
    }
    // A crash also gives -1, so it cannot pass for an ordinary exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

void WriteStub(const std::string& dir, const std::string& name, const std::string& tail) {
    const std::string path = dir + "/" + name;
    const std::string record = path + ".ran";
    std::ofstream out(path);
    // Written beside, then renamed, so a waiting test never reads half a record.
    out << "#!/bin/sh\n"
        << "printf '%s\\n' \"$0\" \"$@\" > '" << record << ".tmp'\n"
        << "/bin/mv '" << record << ".tmp' '" << record << "'\n"
        << tail << "\n";
    // Closed before anyone runs it: the text must be flushed, and Linux refuses to execute a file
    // still open for writing.
    out.close();
    ::chmod(path.c_str(), 0755);
}

bool WaitForFile(const std::string& path, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(QString::fromStdString(path))) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(10);
    }
    return true;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string BundleResource(const std::string& name) { return std::string(VM_BUNDLE_RESOURCES) + "/" + name; }

} // namespace vmtest
