// The pure side of running the external ZAN compiler: the two files next to the document, the
// command line with its "#i" and "#o" tokens, the texts of its dialogs, and the shell run that
// gives the exit code. The operation itself lives in ExternalCompilerUI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ExternalCompiler {

inline constexpr std::string_view kCaption = "Compiling through external compiler";
inline constexpr std::string_view kProposedCommand = "java zan.compiler.Main #i";
// The four lines of the text-entry dialog.
std::string commandPrompt();

// The description written for the compiler and the document it is expected to write.
struct Files {
    std::string input;   // <base>.net
    std::string output;  // <base>.Ravelles
    bool operator==(const Files&) const = default;
};
// base: the document's name with ".Ravelles" replaced by "-ZAN" ("-ZAN" when untitled).
Files compilerFiles(const std::optional<std::string>& fileName);

// The command with every "#i" replaced by input and every "#o" by output; any other "#" stays.
std::string substituteTokens(const std::string& input, const std::string& output,
                             const std::string& command);

// The path as one shell word that the shell passes on unchanged: in single quotes, each quote
// written '\''; a path that starts with "-" gets "./" in front so that it reads as no option.
std::string shellArgument(const std::string& path);

// The user's command with the two file names substituted as shell words.
std::string commandLine(const Files& files, const std::string& command);

// "Error compiling through external compiler:", a line feed and "ExitFailure 2" (a negative code
// in parentheses).
std::string failureMessage(int exitCode);

// Runs the command through /bin/sh and waits: its exit code, or minus the signal that ended it.
// Raises Common::IOError when no shell could be started.
int runThroughShell(const std::string& command);

}  // namespace ExternalCompiler
