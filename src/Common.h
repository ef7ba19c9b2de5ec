// Shared small helpers: the error convention of the whole program and list and text utilities.
#pragma once

#include <stdexcept>
#include <string>

namespace Common {

// A programming error or a failed precondition: aborts the current user action.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const std::string& text) : std::runtime_error(text) {}
};

// A failure the user caused; its text reads "user error (" message ")".
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message)
        : std::runtime_error("user error (" + message + ")"), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// A failed input or output operation; its text is the system's description (file and reason).
class IOError : public std::runtime_error {
public:
    explicit IOError(const std::string& description) : std::runtime_error(description) {}
};

// Raises the run-time error "module.function: message".
[[noreturn]] void internalError(const std::string& module, const std::string& function,
                                const std::string& message);

}  // namespace Common
