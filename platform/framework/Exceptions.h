#pragma once
// Failures of the framework. No exception crosses into Qt: every callback
// boundary catches them and hands them to the application's handler.
#include <stdexcept>
#include <string>

namespace fw {

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
    virtual std::string kind() const { return "RuntimeException"; }
};

class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const std::string& what = "存在しないオブジェクトが使われました。")
        : RuntimeException(what) {}
    std::string kind() const override { return "NilObjectException"; }
};

class IOException : public RuntimeException {
public:
    IOException(const std::string& message, int errorNumber)
        : RuntimeException(message), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }
    std::string kind() const override { return "IOException"; }

private:
    int errorNumber_;
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const std::string& what = "範囲外の位置が使われました。")
        : RuntimeException(what) {}
    std::string kind() const override { return "OutOfBoundsException"; }
};

// Dereference guard: using an absent object raises the nil-object exception.
template <class P>
auto& Deref(const P& p) {
    if (!p) throw NilObjectException();
    return *p;
}

} // namespace fw
