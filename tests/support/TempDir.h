#pragma once
// A temporary folder that lives as long as the object.
#include <string>

namespace vmtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string path_;
};

// Path of a file under ../shared/testdata.
std::string TestData(const std::string& relative);
// Whether ../shared/testdata lies beside the clone; a plain clone has no such folder.
bool HaveTestData();
// Path of one of the project's own fixtures under tests/fixtures.
std::string Fixture(const std::string& relative);

} // namespace vmtest

// Skips the test, with the reason, when the third-party files are not beside the clone.
#define VM_NEEDS_TESTDATA() \
    if (!vmtest::HaveTestData()) GTEST_SKIP() << "needs ../shared/testdata beside the clone"
