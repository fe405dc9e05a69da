#pragma once
// Failures of message dispatch. They are plain std::exception kinds so that this
// layer needs nothing above it; the framework's handler catches std::exception.
#include <stdexcept>
#include <string>

namespace objc {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A selector that no class of the receiver's chain implements.
class UnrecognizedSelector : public Exception {
public:
    UnrecognizedSelector(const std::string& className, const std::string& selector, bool toClass)
        : Exception(std::string(toClass ? "+[" : "-[") + className + " " + selector +
                    "]: unrecognized selector sent to " + (toClass ? "class" : "instance")),
          className_(className), selector_(selector) {}
    const std::string& className() const { return className_; }
    const std::string& selector() const { return selector_; }

private:
    std::string className_;
    std::string selector_;
};

// An argument or result that cannot be converted to the type the other side
// declared, or a wrong number of arguments.
class ArgumentMismatch : public Exception {
public:
    using Exception::Exception;
};

// An index or range outside a string or collection.
class RangeError : public Exception {
public:
    using Exception::Exception;
};

} // namespace objc
