// The texts that the checks interface shows: the report of one check's result, the lines and
// the combined report of several checks, the titles and messages of its dialogs, and the block
// that a checked file adds to the multi-file report. Pure; the dialogs live in INChecksUI.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "INChecks.h"

namespace INChecksUI {

// Every line (split at line feeds; a final one ends the last line) prefixed with n TABs, the
// lines joined with line feeds, none after the last.
std::string tabIndent(int n, const std::string& text);

// Per location in ascending order: a TAB, the location, a line feed, the errors' messages
// joined with line feeds and indented by two TABs, a line feed. Empty for an empty map.
std::string checkReport(const INChecks::ErrorMap& result);

// The log message of a failed check: its failed text, ": ", a line feed, then the report.
std::string failureLog(const INChecks::Check& check, const INChecks::ErrorMap& result);

// The check's name followed by ": Passed" or ": Failed".
std::string passedTitle(const INChecks::Check& check);
std::string failedTitle(const INChecks::Check& check);
// The failed text and ".\nSee report in the bottom area.".
std::string failedMessage(const INChecks::Check& check);
// The failed message and "\n\nDo you really want to proceed?".
std::string proceedQuestion(const INChecks::Check& check);

inline constexpr const char* kSeeReport = "See report in the bottom area.";

struct ChecksFailure {
    std::string failedLines;
    std::string report;
    bool operator==(const ChecksFailure&) const = default;
};

// Per check of a list, "<name>: Passed\n\t<passed text>\n" or the same with Failed; the combined
// report of the failed ones; no failure part when every check passed.
struct ChecksOutcome {
    std::string passedLines;
    std::optional<ChecksFailure> failure;
    bool operator==(const ChecksOutcome&) const = default;
};

// A failed check's name with its result.
using NamedResult = std::pair<std::string, INChecks::ErrorMap>;

// The results merged per location, and under a location per check name in byte order: a TAB,
// the location, a line feed; per check its name, " :", a line feed and its errors indented by
// one TAB, all of that indented by two TABs; a line feed.
std::string combinedReport(const std::vector<NamedResult>& failed);

// Runs every check once on the document, in list order.
ChecksOutcome runChecks(const Document::Document& doc, const std::vector<INChecks::Check>& checks);

// A span of the multi-file report and how it is written.
enum class Tint { Plain, Red, Green, Orange };
struct Span {
    Tint tint = Tint::Plain;
    std::string text;
    bool operator==(const Span&) const = default;
};

inline constexpr const char* kNothingToDo = "No files and/or no checks chosen, so nothing to do";
inline constexpr const char* kChecking = "Checking ...\n";

// What one file adds to the report: its path and a line feed; the reader's error with
// "\nChecks not performed.\n" in red, or "All checks passed" in green, or the passed lines in
// green and the combined report in orange; then a line feed, twenty "#" and two line feeds.
std::vector<Span> fileBlock(const std::string& path, std::string text,
                            const std::vector<INChecks::Check>& checks);

}  // namespace INChecksUI
