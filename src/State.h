// The one application-state record: the document store's handle, the main window's widgets that
// handlers reach, the display options, the symbol of new nodes, the active canvas and rule, the
// drag in progress, the rule wizard's choices, the flag that keeps a repeated reduction going,
// whether a reduction runs, a close of the window that waits for the run to end, the main
// canvas's scroll area, and the folders that file dialogs remember.
// It lives in one mutable cell made at start-up and shared by every handler; all reads and
// writes go through the getters (state first) and setters (value first, then the state).
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/scrolwin.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "DisplayOptions.h"
#include "Document.h"
#include "Math.h"
#include "NetworkView.h"
#include "PersistentDocument.h"

namespace State {

// A drag on a canvas: moved after the first drag step; the anchor is where the editing code
// measures the drag from.
struct DragState {
    bool moved = false;
    Math::DoublePoint anchor;
    bool operator==(const DragState&) const = default;
};

// Shows the menu over the parent at the point of its client area until it closes; gives the chosen
// item's id, or wxID_NONE when none was chosen. Tests put their own answer here.
using PopupMenu = std::function<int(wxWindow* parent, wxMenu& menu, const wxPoint& at)>;

// The main canvas's scroll area: the canvas size it starts from, in centimetres (the document's,
// when a document is opened), and, in pixels, the area applied last and where the net's point
// (0, 0) lies in it; nodes and control points at negative coordinates put that point inside.
struct ScrollArea {
    Network::CanvasSize base{15.0, 9.0};
    Math::IntPoint origin;
    Math::IntPoint size;
    bool operator==(const ScrollArea&) const = default;
};

// A widget field is null until the main window's set-up stores it. To add a field: a member
// here, its start value in State::empty, and a getter and setter below.
struct St {
    PersistentDocument::PersistentDocument stDocument;
    std::optional<DragState> stDragging;
    wxFrame* stNetworkFrame = nullptr;
    wxScrolledWindow* stCanvas = nullptr;
    wxScrolledWindow* stLHSCanvas = nullptr;
    wxScrolledWindow* stRHSCanvas = nullptr;
    wxScrolledWindow* stPalettePanel = nullptr;
    wxPageSetupDialog* stPageSetupDialog = nullptr;
    DisplayOptions::DP stDisplayOptions;
    std::string stShape;
    Document::ActiveCanvas stActiveCanvas;
    std::optional<std::string> stActiveRule;
    wxTreeCtrl* stTree = nullptr;
    std::optional<std::string> stShape1;
    std::optional<std::string> stShape2;
    wxButton* stOkButton = nullptr;
    wxButton* stReduceButton = nullptr;
    bool stContinueReduct = true;
    bool stReducing = false;
    std::optional<bool> stCloseAfterReduction;
    PopupMenu stPopupMenu;
    std::optional<std::string> stChecksDirectory;
    std::optional<std::string> stNetEquationsDirectory;
    ScrollArea stScrollArea;
    NetworkView::KeptReach stNetReach;
};

// The state cell: every holder shares the one record.
using State = std::shared_ptr<St>;

// A new cell: an uninitialised document store, no drag, no widgets, nothing extra displayed,
// current symbol "circle", active canvas Net, no active rule, continue flag true, no run and
// no close waiting for one, popup menus shown by the toolkit.
State empty();

// Fixed for the life of the state; the same handle before and after it is initialised.
PersistentDocument::PersistentDocument getDocument(const State& state);

std::optional<DragState> getDragging(const State& state);
void setDragging(const std::optional<DragState>& drag, const State& state);

// Each fails with "State.empty: <widget> has not been set" until stored.
wxFrame* getNetworkFrame(const State& state);
void setNetworkFrame(wxFrame* frame, const State& state);
wxScrolledWindow* getCanvas(const State& state);
void setCanvas(wxScrolledWindow* canvas, const State& state);
wxScrolledWindow* getLHSCanvas(const State& state);
void setLHSCanvas(wxScrolledWindow* canvas, const State& state);
wxScrolledWindow* getRHSCanvas(const State& state);
void setRHSCanvas(wxScrolledWindow* canvas, const State& state);
// The palette panel scrolls to the symbol buttons that do not fit its pane.
wxScrolledWindow* getPalettePanel(const State& state);
void setPalettePanel(wxScrolledWindow* panel, const State& state);
wxPageSetupDialog* getPageSetupDialog(const State& state);
void setPageSetupDialog(wxPageSetupDialog* dialog, const State& state);
wxButton* getOkButton(const State& state);
void setOkButton(wxButton* button, const State& state);
wxButton* getReduceButton(const State& state);
void setReduceButton(wxButton* button, const State& state);
// Fails with "State.stTree: the rules tree has not been set" until stored.
wxTreeCtrl* getTree(const State& state);
void setTree(wxTreeCtrl* tree, const State& state);

DisplayOptions::DP getDisplayOptions(const State& state);
void setDisplayOptions(const DisplayOptions::DP& options, const State& state);
void changeDisplayOptions(const std::function<DisplayOptions::DP(const DisplayOptions::DP&)>& f,
                          const State& state);

// The palette symbol that new nodes get.
std::string getCurrentShape(const State& state);
void setCurrentShape(const std::string& shape, const State& state);

Document::ActiveCanvas getActiveCanvas(const State& state);
// Net and a side with a rule name are stored as they are; a side with the empty name becomes
// that side of the active rule (which must be set then).
void setActiveCanvas(const Document::ActiveCanvas& canvas, const State& state);

// The rule shown on the rule canvases; fails with "State.stActiveRule: no rule has been made
// active" until one is set.
std::string getActiveRule(const State& state);
// The same, or nothing while no rule has been made active.
std::optional<std::string> findActiveRule(const State& state);
void setActiveRule(const std::string& rule, const State& state);
// No rule is active: the rule canvases draw empty nets.
void clearActiveRule(const State& state);

// The two symbols chosen in the rule creation wizard.
std::optional<std::string> getShape1(const State& state);
void setShape1(const std::optional<std::string>& shape, const State& state);
std::optional<std::string> getShape2(const State& state);
void setShape2(const std::optional<std::string>& shape, const State& state);

ScrollArea getScrollArea(const State& state);
void setScrollArea(const ScrollArea& area, const State& state);
// The reach of the main net that the scroll area was last fitted to, kept so that the next fit
// after a few edits looks only at what they changed.
NetworkView::KeptReach getNetReach(const State& state);
void setNetReach(const NetworkView::KeptReach& reach, const State& state);

// The folder in which the multi-file checks last chose a file; nothing until then.
std::optional<std::string> getChecksDirectory(const State& state);
void setChecksDirectory(const std::optional<std::string>& directory, const State& state);
// The folder in which "Save net equations" last chose a file; nothing until then.
std::optional<std::string> getNetEquationsDirectory(const State& state);
void setNetEquationsDirectory(const std::optional<std::string>& directory, const State& state);

bool getContinueReduction(const State& state);
void setContinueReduction(bool flag, const State& state);
// The continue flag false: a repeated reduction ends after its current step.
void stopReduction(const State& state);
// Does nothing.
void disableReduce(const State& state);

// Whether a reduction run is in progress; while it is, no second run starts.
bool getReducing(const State& state);
void setReducing(bool reducing, const State& state);
// A close of the main frame that arrived during a run, to be carried out once the run has
// returned: whether it was forced; nothing when none is pending.
std::optional<bool> getCloseAfterReduction(const State& state);
void setCloseAfterReduction(const std::optional<bool>& force, const State& state);

PopupMenu getPopupMenu(const State& state);
void setPopupMenu(const PopupMenu& popup, const State& state);

}  // namespace State
