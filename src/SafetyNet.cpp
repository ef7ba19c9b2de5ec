/*
 * Turns a caught failure into text and wraps that text for standard output and for the dialog.
 */
#include "SafetyNet.h"

#include "Constants.h"

namespace SafetyNet {

std::string failureText(std::exception_ptr failure) {
    // std::rethrow_exception must not be given a null pointer, so that case is answered first.
    if (!failure) return "unknown exception";
    try {
        // Throwing again is the way to reach the type behind an exception_ptr; the handlers below
        // then sort it.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // Run-time, user and input/output errors all carry their text in what().
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string stdoutLine(const std::string& text) {
    return "SafetyNet exception: " + text + "\n";
}

std::string dialogText(const std::string& text) {
    return "An exception occurred; please report the following text exactly to the makers: \n\n" +
           text + "\n\nPlease save the document under a different name and quit " +
           std::string(Constants::toolName) + ".";
}

}  // namespace SafetyNet
