#pragma once
// The exceptions that reach the application's handler while a test runs. The program shows
// such an exception and goes on, so a throwing handler would pass its test unseen: each report
// fails the running test where it happens, unless the test said beforehand that it expects one.
// A fixture holds one as a member; it is in place from construction to destruction, so set-up
// and tear-down are watched as well.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Services.h"

namespace vmtest {

class ReportedErrors {
public:
    ReportedErrors() : before_(fw::services().exceptionReporter) {
        fw::services().exceptionReporter = [this](const std::string& message) {
            list_.push_back(message);
            if (!expected_) ADD_FAILURE() << "an exception reached the application's handler:\n" << message;
        };
    }
    ~ReportedErrors() { fw::services().exceptionReporter = before_; }
    ReportedErrors(const ReportedErrors&) = delete;
    ReportedErrors& operator=(const ReportedErrors&) = delete;

    // The test makes a handler throw on purpose; from now on reports are only recorded.
    void Expect() { expected_ = true; }

    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }
    const std::string& operator[](std::size_t i) const { return list_.at(i); }
    // The first report, or "" when there is none (so a failure message can always name it).
    const std::string& front() const {
        static const std::string none;
        return list_.empty() ? none : list_.front();
    }
    std::vector<std::string>::const_iterator begin() const { return list_.begin(); }
    std::vector<std::string>::const_iterator end() const { return list_.end(); }
    void clear() { list_.clear(); }

private:
    std::function<void(const std::string&)> before_;   // put back when it goes
    std::vector<std::string> list_;
    bool expected_ = false;
};

} // namespace vmtest
