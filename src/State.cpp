/*
 * Creates the shared state record and gives access to its fields. The accessors take the shared
 * pointer by const reference, which still lets setters write to the record, so a change is seen by
 * every holder at once. Getters of stored values return copies, and an altered copy has no effect
 * until it is passed to the setter. Widget getters and getActiveRule fail while their field is
 * unset, so set-up must store those first; findActiveRule is the form that tolerates absence.
 */
#include "State.h"

#include "Common.h"

namespace State {

namespace {

// One null check for every widget type. It tells only whether a pointer was stored, not whether
// the widget still exists, and storing null makes the getter fail again.
template <class W>
W* widget(W* stored, const char* name) {
    if (!stored) Common::internalError("State", "empty", std::string(name) + " has not been set");
    return stored;
}

}  // namespace

// Fields not assigned here keep the initial values of the struct: null widgets, empty optionals,
// no run in progress.
State empty() {
    auto st = std::make_shared<St>();
    st->stDocument = PersistentDocument::dummy();
    st->stDisplayOptions = DisplayOptions::standard();
    st->stShape = "circle";
    // Net needs no rule name, so it is a valid start while no rule is active.
    st->stActiveCanvas = Document::Net{};
    st->stContinueReduct = true;
    st->stPopupMenu = [](wxWindow* parent, wxMenu& menu, const wxPoint& at) {
        // The call blocks until the menu closes, and events may be handled meanwhile.
        return parent->GetPopupMenuSelectionFromUser(menu, at);
    };
    return st;
}

PersistentDocument::PersistentDocument getDocument(const State& state) {
    return state->stDocument;
}

// An empty optional means that no drag is in progress; storing one through the setter ends the
// drag.
std::optional<DragState> getDragging(const State& state) {
    return state->stDragging;
}
void setDragging(const std::optional<DragState>& drag, const State& state) {
    state->stDragging = drag;
}

wxFrame* getNetworkFrame(const State& state) {
    return widget(state->stNetworkFrame, "network frame");
}
void setNetworkFrame(wxFrame* frame, const State& state) {
    state->stNetworkFrame = frame;
}
wxScrolledWindow* getCanvas(const State& state) {
    return widget(state->stCanvas, "canvas");
}
void setCanvas(wxScrolledWindow* canvas, const State& state) {
    state->stCanvas = canvas;
}
wxScrolledWindow* getLHSCanvas(const State& state) {
    return widget(state->stLHSCanvas, "canvasLHS");
}
void setLHSCanvas(wxScrolledWindow* canvas, const State& state) {
    state->stLHSCanvas = canvas;
}
wxScrolledWindow* getRHSCanvas(const State& state) {
    return widget(state->stRHSCanvas, "canvasRHS");
}
void setRHSCanvas(wxScrolledWindow* canvas, const State& state) {
    state->stRHSCanvas = canvas;
}
wxScrolledWindow* getPalettePanel(const State& state) {
    return widget(state->stPalettePanel, "panel");
}
void setPalettePanel(wxScrolledWindow* panel, const State& state) {
    state->stPalettePanel = panel;
}
wxPageSetupDialog* getPageSetupDialog(const State& state) {
    return widget(state->stPageSetupDialog, "page setup dialog");
}
void setPageSetupDialog(wxPageSetupDialog* dialog, const State& state) {
    state->stPageSetupDialog = dialog;
}
wxButton* getOkButton(const State& state) {
    return widget(state->stOkButton, "Ok button");
}
void setOkButton(wxButton* button, const State& state) {
    state->stOkButton = button;
}
wxButton* getReduceButton(const State& state) {
    return widget(state->stReduceButton, "Reduce button");
}
void setReduceButton(wxButton* button, const State& state) {
    state->stReduceButton = button;
}
wxTreeCtrl* getTree(const State& state) {
    // Checked here instead of through widget because the message names the field stTree as its
    // place.
    if (!state->stTree) Common::internalError("State", "stTree", "the rules tree has not been set");
    return state->stTree;
}
void setTree(wxTreeCtrl* tree, const State& state) {
    state->stTree = tree;
}

DisplayOptions::DP getDisplayOptions(const State& state) {
    return state->stDisplayOptions;
}
void setDisplayOptions(const DisplayOptions::DP& options, const State& state) {
    state->stDisplayOptions = options;
}
void changeDisplayOptions(const std::function<DisplayOptions::DP(const DisplayOptions::DP&)>& f,
                          const State& state) {
    // The function reads the stored options in place and its result is assigned only after it
    // returns. If it throws, the old options remain; if it sets the options itself, that change is
    // overwritten.
    state->stDisplayOptions = f(state->stDisplayOptions);
}

std::string getCurrentShape(const State& state) {
    return state->stShape;
}
void setCurrentShape(const std::string& shape, const State& state) {
    state->stShape = shape;
}

Document::ActiveCanvas getActiveCanvas(const State& state) {
    return state->stActiveCanvas;
}

// The empty rule name is resolved once, at this call. With active rule "r1", LHS with an empty
// name is stored as LHS "r1", and it stays "r1" when another rule becomes active later.
void setActiveCanvas(const Document::ActiveCanvas& canvas, const State& state) {
    Document::ActiveCanvas value = canvas;
    // The tests read the parameter while the result goes to the copy. Net and sides that already
    // name a rule match neither branch and pass through unchanged.
    if (auto* lhs = std::get_if<Document::LHS>(&canvas); lhs && lhs->rule.empty())
        value = Document::LHS{getActiveRule(state)};
    else if (auto* rhs = std::get_if<Document::RHS>(&canvas); rhs && rhs->rule.empty())
        value = Document::RHS{getActiveRule(state)};
    // Reached only when the name was resolved, so a failure in getActiveRule leaves the previous
    // canvas active.
    state->stActiveCanvas = value;
}

// The dereference relies on internalError not returning. Callers that may run before a rule exists
// should use findActiveRule.
std::string getActiveRule(const State& state) {
    if (!state->stActiveRule)
        Common::internalError("State", "stActiveRule", "no rule has been made active");
    return *state->stActiveRule;
}
std::optional<std::string> findActiveRule(const State& state) {
    return state->stActiveRule;
}
void setActiveRule(const std::string& rule, const State& state) {
    state->stActiveRule = rule;
}
// Leaves the active canvas alone: a side stored earlier still carries the name of its rule.
void clearActiveRule(const State& state) {
    state->stActiveRule.reset();
}

std::optional<std::string> getShape1(const State& state) {
    return state->stShape1;
}
void setShape1(const std::optional<std::string>& shape, const State& state) {
    state->stShape1 = shape;
}
std::optional<std::string> getShape2(const State& state) {
    return state->stShape2;
}
void setShape2(const std::optional<std::string>& shape, const State& state) {
    state->stShape2 = shape;
}

// To change one member, read the area, alter the copy and store the whole back.
ScrollArea getScrollArea(const State& state) {
    return state->stScrollArea;
}
void setScrollArea(const ScrollArea& area, const State& state) {
    state->stScrollArea = area;
}
NetworkView::KeptReach getNetReach(const State& state) {
    return state->stNetReach;
}
void setNetReach(const NetworkView::KeptReach& reach, const State& state) {
    state->stNetReach = reach;
}

std::optional<std::string> getChecksDirectory(const State& state) {
    return state->stChecksDirectory;
}
void setChecksDirectory(const std::optional<std::string>& directory, const State& state) {
    state->stChecksDirectory = directory;
}

std::optional<std::string> getNetEquationsDirectory(const State& state) {
    return state->stNetEquationsDirectory;
}
void setNetEquationsDirectory(const std::optional<std::string>& directory, const State& state) {
    state->stNetEquationsDirectory = directory;
}

bool getContinueReduction(const State& state) {
    return state->stContinueReduct;
}
void setContinueReduction(bool flag, const State& state) {
    state->stContinueReduct = flag;
}
// The flag stays false until setContinueReduction(true), so a new repeated run has to raise it
// first. The reducing flag is separate and does not change here.
void stopReduction(const State& state) {
    state->stContinueReduct = false;
}
void disableReduce(const State&) {}

bool getReducing(const State& state) {
    return state->stReducing;
}
void setReducing(bool reducing, const State& state) {
    state->stReducing = reducing;
}
// Three cases: empty for no pending close, false for an unforced one, true for a forced one.
// Testing the optional itself tells only whether a close is pending, not whether it was forced.
std::optional<bool> getCloseAfterReduction(const State& state) {
    return state->stCloseAfterReduction;
}
void setCloseAfterReduction(const std::optional<bool>& force, const State& state) {
    state->stCloseAfterReduction = force;
}

// Returns a copy, so the function being run survives a replacement made while its menu is open. An
// empty function must not be stored, because calling it throws.
PopupMenu getPopupMenu(const State& state) {
    return state->stPopupMenu;
}
void setPopupMenu(const PopupMenu& popup, const State& state) {
    state->stPopupMenu = popup;
}

}  // namespace State
