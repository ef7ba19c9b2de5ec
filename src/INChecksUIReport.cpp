/*
 * Builds the texts and coloured spans for check results, without touching any window. Results pass
 * through runChecks, which sorts them into passed and failed verdicts and hands the failed ones to
 * combinedReport; fileBlock adds reading a document from text and the choice of colours. The
 * nested layout comes from applying tabIndent to text that is already indented.
 */
#include "INChecksUIReport.h"

#include <map>

#include "Common.h"
#include "DocumentFile.h"

namespace INChecksUI {

namespace {

// An error text may itself hold line feeds; tabIndent splits the joined text again, so its further
// lines are indented too.
std::string messages(const std::vector<INChecks::INError>& errors) {
    std::vector<std::string> lines;
    lines.reserve(errors.size());
    for (const INChecks::INError& error : errors) lines.push_back(INChecks::show(error));
    return Common::joinLines(lines);
}

std::string locationLine(const INChecks::ErrorLoc& loc) {
    return "\t" + INChecks::show(loc) + "\n";
}

// "<name>: <verdict>\n\t<text>\n".
std::string verdictLine(const std::string& name, const std::string& verdict,
                        const std::string& text) {
    // Only the first line of the text gets the TAB.
    return name + ": " + verdict + "\n\t" + text + "\n";
}

}  // namespace

// A negative n counts as 0. For n = 2, "a\n\nb\n" gives the lines "\t\ta", "\t\t" and "\t\tb": the
// empty line is kept and prefixed, while the final line feed adds no fourth line.
std::string tabIndent(int n, const std::string& text) {
    const std::string prefix(static_cast<std::size_t>(std::max(n, 0)), '\t');
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(prefix + text.substr(start, end - start));
        start = end + 1;
    }
    return Common::joinLines(lines);
}

std::string checkReport(const INChecks::ErrorMap& result) {
    std::string report;
    for (const auto& [loc, errors] : result)
        report += locationLine(loc) + tabIndent(2, messages(errors)) + "\n";
    return report;
}

std::string failureLog(const INChecks::Check& check, const INChecks::ErrorMap& result) {
    // The failed text leads because the report below it names locations and errors but not the
    // check.
    return check.checkFailed + ": \n" + checkReport(result);
}

std::string passedTitle(const INChecks::Check& check) {
    return check.checkName + ": Passed";
}

std::string failedTitle(const INChecks::Check& check) {
    return check.checkName + ": Failed";
}

std::string failedMessage(const INChecks::Check& check) {
    return check.checkFailed + ".\n" + kSeeReport;
}

std::string proceedQuestion(const INChecks::Check& check) {
    return failedMessage(check) + "\n\nDo you really want to proceed?";
}

std::string combinedReport(const std::vector<NamedResult>& failed) {
    // O(k log k) for k errors in all.
    std::map<INChecks::ErrorLoc, std::map<std::string, std::vector<INChecks::INError>>> merged;
    for (const auto& [name, result] : failed)
        for (const auto& [loc, errors] : result) {
            // The first access creates an empty list. Results under the same name at the same
            // location are appended in the order of the failed list.
            auto& into = merged[loc][name];
            into.insert(into.end(), errors.begin(), errors.end());
        }
    std::string report;
    for (const auto& [loc, byCheck] : merged) {
        std::string checks;
        for (const auto& [name, errors] : byCheck)
            checks += name + " :\n" + tabIndent(1, messages(errors)) + "\n";
        // The second indent adds to the first: names end up behind two TABs, errors behind three.
        // For location L, check C and error e the result is "\tL\n\t\tC :\n\t\t\te\n".
        report += locationLine(loc) + tabIndent(2, checks) + "\n";
    }
    return report;
}

ChecksOutcome runChecks(const Document::Document& doc, const std::vector<INChecks::Check>& checks) {
    std::string passedLines;
    std::string failedLines;
    std::vector<NamedResult> failed;
    for (const INChecks::Check& check : checks) {
        // An exception from a check leaves the function at once, and the verdicts gathered so far
        // are lost.
        INChecks::ErrorMap result = check.checkFunction(doc);
        if (result.empty()) {
            passedLines += verdictLine(check.checkName, "Passed", check.checkPassed);
        } else {
            failedLines += verdictLine(check.checkName, "Failed", check.checkFailed);
            failed.emplace_back(check.checkName, std::move(result));
        }
    }
    // An empty list of checks also ends here, with no lines and no failure, which callers would
    // show as a full pass; the window commands turn such lists away beforehand.
    if (failed.empty()) return {passedLines, std::nullopt};
    return {passedLines, ChecksFailure{failedLines, combinedReport(failed)}};
}

std::vector<Span> fileBlock(const std::string& path, std::string text,
                            const std::vector<INChecks::Check>& checks) {
    std::vector<Span> block{{Tint::Plain, path + "\n"}};
    DocumentFile::Read read = DocumentFile::fromString(std::move(text));
    if (!read.ok()) {
        block.push_back({Tint::Red, read.error + "\nChecks not performed.\n"});
    } else {
        ChecksOutcome outcome = runChecks(*read.document, checks);
        if (!outcome.failure) {
            block.push_back({Tint::Green, "All checks passed"});
        } else {
            // If no check passed, this span is present with empty text. The failed verdict lines
            // are left out, as the combined report names the failed checks.
            block.push_back({Tint::Green, outcome.passedLines});
            block.push_back({Tint::Orange, outcome.failure->report});
        }
    }
    // The leading line feed ends the "All checks passed" line, which has none of its own; after
    // the other texts it leaves a blank line.
    block.push_back({Tint::Plain, "\n" + std::string(20, '#') + "\n\n"});
    return block;
}

}  // namespace INChecksUI
