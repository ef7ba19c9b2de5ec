// The file names, the command line and the shell run of the external compiler, and the file
// names and texts of the textual description dialog's choices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "CommonIO.h"
#include "ExternalCompiler.h"
#include "INTextualUIChoices.h"

namespace fs = std::filesystem;
using namespace ExternalCompiler;

TEST(ChangeExt, ReplacesTheFirstWholeSuffix) {
    // One trailing suffix is taken off if present, and the new one is appended either way. So
    // "file.Ravelles.Ravelles" keeps one of its two, and "x.net" only gains the addition. Letter
    // case counts, so ".ravelles" is left in place.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a.b.Ravelles", "a.b-ZAN"},
        {"x.net", "x.net-ZAN"},
        {"my.dir/file.Ravelles", "my.dir/file-ZAN"},
        {"file.Ravelles.Ravelles", "file.Ravelles-ZAN"},
        {"", "-ZAN"},
        {"noext", "noext-ZAN"},
        {"dir/net1.ravelles", "dir/net1.ravelles-ZAN"},
    };
    for (const auto& [name, changed] : cases)
        EXPECT_EQ(INTextualUI::changeExt(".Ravelles", "-ZAN", name), changed) << name;
}

TEST(ChangeExt, ProposedNamesOfTheDescriptionAndTheCompilerFiles) {
    using INTextual::Representation;
    EXPECT_EQ(INTextualUI::proposedFileName(Representation::TORM, "dir/net1.Ravelles"),
              "dir/net1-TORM.net");
    // A document without a file name is treated like an empty name, which leaves a proposal that
    // starts with a dash.
    EXPECT_EQ(INTextualUI::proposedFileName(Representation::ZAN, std::nullopt), "-ZAN.net");
    EXPECT_EQ(compilerFiles("dir/sys.Ravelles"),
              (Files{"dir/sys-ZAN.net", "dir/sys-ZAN.Ravelles"}));
    EXPECT_EQ(compilerFiles(std::nullopt), (Files{"-ZAN.net", "-ZAN.Ravelles"}));
}

TEST(ExternalCompiler, SubstituteTokens) {
    // Only the exact tokens #i and #o are replaced, as often as they occur; #I, #x and a lone #
    // stay. In "##i" the first # is copied and the rest is the token, giving "#IN".
    const std::vector<std::pair<std::string, std::string>> cases{
        {"java zan.compiler.Main #i", "java zan.compiler.Main IN"},
        {"cc #i -o #o #i", "cc IN -o OUT IN"},
        {"#I #x #o#", "#I #x OUT#"},
        {"##i", "#IN"},
        {"#", "#"},
        {"", ""},
    };
    for (const auto& [command, result] : cases)
        EXPECT_EQ(substituteTokens("IN", "OUT", command), result) << command;
}

TEST(ExternalCompiler, FileNamesAreSingleShellWords) {
    EXPECT_EQ(shellArgument("dir/sys-ZAN.net"), "'dir/sys-ZAN.net'");
    // Inside single quotes the shell interprets nothing but the closing quote, so a quote in the
    // name ends the quoted part, follows as an escaped character and opens a new part.
    EXPECT_EQ(shellArgument("it's"), "'it'\\''s'");
    // A leading dash would make many programs take the name for an option; "./" in front names the
    // same file.
    EXPECT_EQ(shellArgument("-ZAN.net"), "'./-ZAN.net'");
    EXPECT_EQ(commandLine({"a b.net", "a b.Ravelles"}, "java zan.compiler.Main #i"),
              "java zan.compiler.Main 'a b.net'");
    EXPECT_EQ(failureMessage(2), "Error compiling through external compiler:\nExitFailure 2");
    EXPECT_EQ(failureMessage(-1), "Error compiling through external compiler:\nExitFailure (-1)");
}

// The shell receives each name as the one argument it is, and nothing in it runs.
TEST(ExternalCompiler, TheShellPassesHostileNamesOnUnchanged) {
    // The process number in the path keeps test runs that overlap apart.
    fs::path dir = fs::temp_directory_path() / ("ravelles-shell-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // This file would appear if a command hidden in one of the names were run.
    const std::string witness = (dir / "ran").string();
    const std::vector<std::string> names{
        "plain",
        "with spaces",
        "it's \"quoted\"",
        "a; touch " + witness + ";",
        "$(touch " + witness + ")",
        "`touch " + witness + "`",
        "-n",
        "new\nline | & > < * ? ~ \\ !",
    };
    for (const std::string& name : names) {
        const std::string out = (dir / "args").string();
        const Files files{name, "unused"};
        // printf repeats its format for each argument, so the bars count the words: "with spaces"
        // passed unquoted would give "with|spaces|" instead of "with spaces|".
        const std::string command = "printf '%s|' #i > " + shellArgument(out);
        EXPECT_EQ(runThroughShell(commandLine(files, command)), 0) << name;
        const std::string expected = (name.front() == '-' ? "./" : "") + name + "|";
        EXPECT_EQ(CommonIO::strictReadFile(out), expected);
        EXPECT_FALSE(fs::exists(witness)) << name;
    }
    fs::remove_all(dir);
}

TEST(ExternalCompiler, ExitCodes) {
    EXPECT_EQ(runThroughShell("true"), 0);
    EXPECT_EQ(runThroughShell("exit 2"), 2);
    // The shell kills itself here, and death by a signal comes back as the negated signal number,
    // which sets it apart from an ordinary exit code.
    EXPECT_EQ(runThroughShell("kill -9 $$"), -9);
    // 127 is the shell's own code for a command it cannot find.
    EXPECT_EQ(runThroughShell("/nonexistent/command 2>/dev/null"), 127);
}

TEST(ExternalCompiler, CommandPrompt) {
    EXPECT_EQ(commandPrompt(),
              "Command to invoque external compiler.\nThis special tokens can be used:\n"
              "#i  for FILE.net\n#o for FILE.Ravelles\n");
}
