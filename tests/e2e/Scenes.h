// The nets that the sessions draw, step by step as a user would: the symbols A and B whose
// principal ports face each other, the rule that rewrites an A-B pair into a wire, and a main
// net of such pairs between two N agents.
#pragma once

#include <string>

#include "Session.h"

namespace e2e {

inline const std::string kPortsOfA =
    R"([("p", DoublePoint (-0.5) 0.0), ("x", DoublePoint 0.5 0.0)])";
inline const std::string kPortsOfB =
    R"([("p", DoublePoint 0.5 0.0), ("y", DoublePoint (-0.5) 0.0)])";
inline const std::string kPortsOfN = R"([("p", DoublePoint 0.0 (-0.5))])";

// Places in the palette, in the order the sessions define the symbols.
enum PaletteIndex { kInterface = 0, kA = 1, kB = 2, kN = 3 };

// Defines A and B, and N when asked; false when a dialog failed.
bool defineSymbols(Editor& editor, bool withN);

// Draws the rule A-B => wire on the rule canvases: I1 - B.y, B.p - A.p, A.x - I2 on the left,
// I1' - I2' on the right, and maps I1 to I1' and I2 to I2'.
void drawWireRule(Editor& editor);

// Draws the left-hand side of drawWireRule only; with "==>" it becomes a rule that gives the
// same pair back, so that a reduction never ends.
void drawPairLhs(Editor& editor);

// Removes the rule at that place of the rules tree through its popup menu, confirming the
// question; false when a step failed.
bool removeRule(Editor& editor, int index);

// Draws on the main canvas N - (B - A) x pairs - N, each B.y joined to what stands left of it.
void drawChain(Editor& editor, int pairs);

// The whole system of the sessions: A, B and N, the wire rule made with "Add new rule" (the
// empty "Rule 1" removed) and a chain of that many pairs.
void drawSystem(Editor& editor, int pairs);

// How often a part occurs in a text.
int count(const std::string& text, const std::string& part);

// The line of each reduction step with the wire rule.
inline const std::string kWireApplied = "Rule \"Rule 2\" will be applied.\n";

}  // namespace e2e
