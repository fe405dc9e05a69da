#pragma once
// Detection as it runs for real, on a search path that holds only the test's own stub
// programs (tests/support/StubPrograms.h) and a configuration folder of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/inputsource/DetectionEnvironment.h"
#include "tests/support/StubPrograms.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServices.h"

class StubDetectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.path = {dir.file("bin")};
        env.configHome = dir.file("config");
        env.timeoutMs = 2000;
        dir.write("bin/.keep", "");
    }
    void stub(const std::string& name, const std::string& body, bool executable = true) {
        vmtest::WriteStubProgram(dir, name, body, executable);
    }
    // The programs run, in order.
    std::vector<std::string> log() const { return vmtest::StubLog(dir); }

    vmtest::TestServices services;   // first, so that it goes last
    vmtest::TempDir dir;
    inputsource::DetectionEnvironment env;
};
