/*
 * Checks the names a user gives to iterators and forms the file names of the compile action,
 * without touching any window. namesReport runs two checks in turn and returns the text of the
 * first that fails, with the skeletons concerned listed below it.
 */
#include "Functional/CompileChoices.h"

#include <algorithm>

#include "Common.h"

namespace Functional::UI {

// Reordering this list changes what a radio box index means. The compiler accepts just these two
// strategies.
const std::vector<Language::CallBy>& offeredStrategies() {
    static const std::vector<Language::CallBy> strategies = {Language::CallBy::Name,
                                                             Language::CallBy::Value};
    return strategies;
}

bool isValidIterName(const std::string& name) {
    // An empty name has no character to test and passes.
    for (std::size_t at = 0; at < name.size();) {
        const Common::Utf8Step step = Common::decodeUtf8(name, at);
        // A step that is not valid is refused before its length is used. Code 32 is the space and
        // 160 the no-break space, so "a b" fails while "é" (233) passes.
        if (!step.valid || step.codePoint <= 32 || (step.codePoint >= 127 && step.codePoint <= 160))
            return false;
        at += step.length;
    }
    return true;
}

namespace {

// showAgent throws on a term that is not a skeleton, so the pairs must hold skeletons.
std::string skeletonLines(const std::vector<const Language::FuncLang*>& skeletons) {
    std::vector<std::string> lines;
    for (const Language::FuncLang* s : skeletons) lines.push_back("\t" + Language::showAgent(*s));
    return Common::joinLines(lines);
}

std::optional<std::string> invalidReport(const Language::IterNames& names) {
    // These pointers refer into names, which outlives them within the call.
    std::vector<const Language::FuncLang*> invalid;
    for (const auto& [skeleton, name] : names)
        if (!isValidIterName(name)) invalid.push_back(&skeleton);
    if (invalid.empty()) return std::nullopt;
    return "The symbol's name(s) for the following term(s) contain invalid (control or blank) "
           "characters:\n" +
           skeletonLines(invalid);
}

std::optional<std::string> sharedReport(const Language::IterNames& names) {
    // Groups in the order of their first pair, O(n^2) for the few iterators of a term.
    std::vector<std::pair<std::string, std::vector<const Language::FuncLang*>>> groups;
    for (const auto& pair : names) {
        const auto& [skeleton, name] = pair;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&pair](const auto& g) { return g.first == pair.second; });
        if (group == groups.end())
            groups.push_back({name, {&skeleton}});
        else
            group->second.push_back(&skeleton);
    }
    std::string report;
    // A group of one is no clash: the names A, B, A report A with its two skeletons and leave B
    // out.
    for (const auto& [name, skeletons] : groups)
        if (skeletons.size() > 1) report += name + "\n" + skeletonLines(skeletons) + "\n";
    if (report.empty()) return std::nullopt;
    return "The following terms have the same name(s):\n " + report;
}

}  // namespace

std::optional<std::string> namesReport(const Language::IterNames& names) {
    // The shared names are looked at only once the characters of all names are valid, so the user
    // sees one kind of problem at a time.
    if (auto invalid = invalidReport(names)) return invalid;
    return sharedReport(names);
}

namespace {

std::string exampleFileName(const std::string& prefix, Language::CallBy strategy) {
    return "examples/New-Token-Passing/" + prefix + "CallBy" + Language::show(strategy) +
           "ForClosedTerms+BNL-Iterators.Ravelles";
}

}  // namespace

std::string templateFileName(Language::CallBy strategy) {
    return exampleFileName("", strategy);
}

std::string generatedFileName(Language::CallBy strategy) {
    return exampleFileName("GENERATED-", strategy);
}

}  // namespace Functional::UI
