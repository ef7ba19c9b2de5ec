// The texts of the safety net that keeps a failure inside one user action from ending the
// program: the failure's text, the line for standard output and the dialog's text. The window
// layer (SafetyNetUI) runs actions through runCaught and shows the dialog.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace SafetyNet {

inline constexpr std::string_view kDialogTitle = "Exception";

// The failure's own description: the message of a run-time error, "user error (message)" of a
// user error, the system's description of an input/output error, what() of any other standard
// exception, and "unknown exception" for anything else.
std::string failureText(std::exception_ptr failure);

// "SafetyNet exception: " and the text, with a line break.
std::string stdoutLine(const std::string& text);

// The request to report the text, the text, and the request to save and quit.
std::string dialogText(const std::string& text);

// Runs the action; gives the failure's text when it raised anything, nothing otherwise.
template <class F>
std::optional<std::string> runCaught(F&& action) {
    try {
        action();
        return std::nullopt;
    } catch (...) {
        return failureText(std::current_exception());
    }
}

}  // namespace SafetyNet
