#include "ExternalCompiler.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "Common.h"
#include "Constants.h"
#include "INTextualUIChoices.h"
#include "TextForm.h"

namespace ExternalCompiler {

std::string commandPrompt() {
    return "Command to invoque external compiler.\n"
           "This special tokens can be used:\n"
           "#i  for FILE.net\n"
           "#o for FILE.Ravelles\n";
}

Files compilerFiles(const std::optional<std::string>& fileName) {
    std::string ext = ".";
    ext += Constants::netExt;
    const std::string base = INTextualUI::changeExt(ext, "-ZAN", fileName.value_or(""));
    return {base + ".net", base + ext};
}

std::string substituteTokens(const std::string& input, const std::string& output,
                             const std::string& command) {
    std::string result;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const bool token = command[i] == '#' && i + 1 < command.size();
        if (token && command[i + 1] == 'i') {
            result += input;
            ++i;
        } else if (token && command[i + 1] == 'o') {
            result += output;
            ++i;
        } else {
            result += command[i];
        }
    }
    return result;
}

std::string shellArgument(const std::string& path) {
    std::string word = "'";
    if (!path.empty() && path.front() == '-') word += "./";
    for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string commandLine(const Files& files, const std::string& command) {
    return substituteTokens(shellArgument(files.input), shellArgument(files.output), command);
}

std::string failureMessage(int exitCode) {
    return "Error compiling through external compiler:\nExitFailure " +
           TextForm::showInt(exitCode, TextForm::Position::Arg);
}

int runThroughShell(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1) throw Common::IOError(std::string("system: ") + std::strerror(errno));
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

}  // namespace ExternalCompiler
