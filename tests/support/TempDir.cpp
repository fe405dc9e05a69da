/*
 * Makes a uniquely named folder when constructed and removes it with all its contents when
 * destroyed. The file methods turn a name into a full path through file(), so they share path_,
 * which the constructor sets once.
 */
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

namespace vmtest {

TempDir::TempDir() {
    QTemporaryDir dir(QDir::tempPath() + "/vmtest-XXXXXX");
    // Without this the folder would vanish as soon as the local object goes out of scope; removal
    // is the destructor's job.
    dir.setAutoRemove(false);
    if (!dir.isValid()) throw std::runtime_error("cannot make a temporary folder");
    path_ = dir.path().toStdString();
}

TempDir::~TempDir() { QDir(QString::fromStdString(path_)).removeRecursively(); }

void TempDir::write(const std::string& name, const std::string& bytes) const {
    QString p = QString::fromStdString(file(name));
    // QFile does not create folders when it opens a file, so for "a/b.txt" the folder "a" is made
    // first.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + file(name));
    f.write(bytes.data(), qint64(bytes.size()));
}

std::string TempDir::read(const std::string& name) const {
    QFile f(QString::fromStdString(file(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

bool TempDir::exists(const std::string& name) const { return QFileInfo::exists(QString::fromStdString(file(name))); }

std::string TestData(const std::string& relative) { return std::string(VM_TESTDATA_DIR) + "/" + relative; }

bool HaveTestData() { return QFileInfo(QStringLiteral(VM_TESTDATA_DIR "/rtf")).isDir(); }

std::string Fixture(const std::string& relative) { return std::string(VM_FIXTURES_DIR) + "/" + relative; }

} // namespace vmtest
