// The pure side of the term-to-net dialogs: the strategies offered, the checks of the names
// given to iterators with their reports, and the files the compile action reads and names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Functional/Analysis.h"
#include "Functional/Language.h"

namespace Functional::UI {

// The strategies of the term dialog's radio box, by index.
const std::vector<Language::CallBy>& offeredStrategies();

// A name with a blank or a control character (codes 0 to 32 and 127 to 160) cannot name a
// symbol; text that is not UTF-8 counts as invalid too.
bool isValidIterName(const std::string& name);

// Why the names cannot be taken: the report of the invalid names, or when there is none, of the
// names shared by several skeletons; nothing when they can.
std::optional<std::string> namesReport(const Language::IterNames& names);

// "examples/New-Token-Passing/CallBy<strategy>ForClosedTerms+BNL-Iterators.Ravelles".
std::string templateFileName(Language::CallBy strategy);
// The same with "GENERATED-" before "CallBy": the compiled document's file name.
std::string generatedFileName(Language::CallBy strategy);

}  // namespace Functional::UI
