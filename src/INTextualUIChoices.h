// What the textual description dialog offers and what it makes of the answer: the three parts
// of a document that can be described, the four choices, the text they give and the proposed
// file name. Pure; the dialog lives in INTextualUI.
#pragma once

#include <optional>
#include <string>

#include "Document.h"
#include "INTextual.h"

namespace INTextualUI {

enum class What { Everything, JustRules, JustNet };

// "interaction system and net", "interaction system only", "interaction net only".
std::string whatText(What what);

struct Choices {
    What what = What::Everything;
    bool simplified = true;
    bool saveToFile = true;  // else printed to the log pane and standard output
    INTextual::Representation tool = INTextual::Representation::TORM;
    bool operator==(const Choices&) const = default;
};

// The first suffix of name that begins at a "." and equals oldSuffix replaced by newSuffix;
// without one, newSuffix appended to the whole name.
std::string changeExt(const std::string& oldSuffix, const std::string& newSuffix,
                      const std::string& name);

// The description of the document for the choices; raises the conversion errors of INTextual.
std::string description(const Document::Document& doc, const Choices& choices);

// The document's name with ".Ravelles" replaced by "-<tool>.net" (the bare "-<tool>.net" for an
// untitled document).
std::string proposedFileName(INTextual::Representation tool,
                             const std::optional<std::string>& fileName);

}  // namespace INTextualUI
