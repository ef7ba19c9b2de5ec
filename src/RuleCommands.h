// The pure side of the rule-list commands of the main window: the name a new rule gets, the
// check of a new name, and a rename that the canvases and the selection follow.
#pragma once

#include <optional>
#include <string>

#include "Document.h"
#include "INRules.h"

namespace RuleCommands {

// "Rule N" for the smallest N from 1 up that no rule bears. O(r log r).
std::string freeRuleName(const INRules::INRules& rules);

enum class NameProblem { InUse, NotStorable };
// Why newName cannot be given to a rule: another rule bears it, or it holds characters that a
// document file cannot store; nothing when it can.
std::optional<NameProblem> renameProblem(const std::string& newName, const INRules::INRules& rules);

// A side of the rule oldName becomes that side of newName; anything else stays.
Document::ActiveCanvas renameCanvas(const Document::ActiveCanvas& canvas,
                                    const std::string& oldName, const std::string& newName);

// The first rule named oldName takes newName; a selection on one of its sides follows it. O(r).
Document::Document renameRule(const std::string& oldName, const std::string& newName,
                              const Document::Document& doc);

// Whether the canvas is a side of a rule that the document does not hold.
bool namesMissingRule(const Document::ActiveCanvas& canvas, const Document::Document& doc);

// The first rule of that name removed; a selection on a side of a rule that is gone with it is
// cleared. O(r).
Document::Document removeRule(const std::string& name, const Document::Document& doc);

}  // namespace RuleCommands
