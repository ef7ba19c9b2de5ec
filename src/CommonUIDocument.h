// The document commands of the main window: the store's hook that writes a document, closing
// with the question whether to save, New, Open, fitting the main canvas to the net, bringing
// the rules tree, the palette panel and the active rule in step with a replaced document, and
// running a command over a cleared log.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Document.h"
#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// The store's saveToDisk hook: writes the document's text to the path through the safe write;
// true when written. A document the file cannot hold is refused in the "Save failed" dialog,
// which names what is missing, and nothing is written.
bool saveToDisk(const InfoKind::Infos& infos, wxWindow* parent, const std::string& path,
                const Document::Document& doc);

// Runs the action when the current document may be discarded: not modified, Don't Save, or
// Save and the save succeeded.
void closeDocAndThen(const State::State& state, const std::function<void()>& action);

// Lets the close event go on (the frame closes) when the document may be discarded; otherwise
// the close is refused.
void exit(const State::State& state, wxCloseEvent& event);
// During a reduction run the close waits: the run is stopped after its current step and the
// reduction closes the frame once the run has returned, so the canvases stay while it uses
// them. True when the close was put off (and vetoed when it can be).
bool deferCloseDuringReduction(const State::State& state, wxCloseEvent& event);

// After the save question: a new untitled document with the interface palette and the empty
// rule "Rule 1", without undo history. The main canvas keeps its scroll area.
void newItem(const InfoKind::Infos& infos, const State::State& state);

// Asks for a document file ("Open File") and opens it with openNetworkFile.
void openItem(const InfoKind::Infos& infos, wxWindow* parent, const State::State& state);

// After the save question: reads the file whole and makes its document current under the path,
// not modified; fits the main canvas and brings the side panels in step, the file's last rule
// active. A file that cannot be
// read or a text the reader refuses changes nothing and, with a parent, is shown in the
// "Open network" dialog. Other failures pass to the caller.
void openNetworkFile(const InfoKind::Infos& infos, const std::string& path,
                     const State::State& state, wxWindow* parent);

// The main canvas's scroll area starts from the main net's canvas size in screen pixels; it also
// reaches every node and control point of the net.
void applyCanvasSize(const State::State& state);

// Which rule is active once the rules tree is refilled: the active one while the document
// still has it (after Undo and Redo), or the document's last rule (a document replaced).
enum class RuleAfterRefill { Kept, Last };

// The rule that is active when the document's rules are the given names: by the choice, the
// active one while it exists, else the first, or the last; none without rules.
std::optional<std::string> ruleAfterRefill(RuleAfterRefill choice,
                                           const std::optional<std::string>& active,
                                           const std::vector<std::string>& names);

// The rules tree is refilled from the document with the chosen rule selected and active; an
// active canvas or a selection on a rule that is gone goes back to the main net or to nothing.
void rulesInStep(const InfoKind::Infos& infos, const State::State& state,
                 RuleAfterRefill choice = RuleAfterRefill::Kept);
// The same, and the palette panel rebuilt: after Undo, Redo and Open.
void sidePanelsInStep(const InfoKind::Infos& infos, const State::State& state,
                      RuleAfterRefill choice = RuleAfterRefill::Kept);

// Inside the safety net of the frame: clears the text control, then runs the action.
void safeAndClear(wxWindow* frame, wxTextCtrl* text, const std::function<void()>& action);

}  // namespace CommonUI
