// The main window's assembly, and the units that build the rest of it:
//   frame, panels, splitters, page setup dialog, canvases with their handlers, copy buttons,
//   log pane, the store's first record, the layout and the final frame settings .. here
//   the canvases' paint, mouse and key entry points ....... CommonUICanvas (CommonUI::paintHandler,
//                                                           mouseEvent, keyboardEvent)
//   the main canvas's scroll area and the net's origin ..... CanvasArea
//   drawing and hit testing ................................ NetworkView, NetworkViewUI
//   what each mouse event asks for, its handlers ............ GUIEvents, GUIEventsUI
//   the editing operations .................................. NetworkControl, NetworkControlUI
//   the canvases' popup menus ............................... ContextMenu
//   the reduction driver (runs, passes, steps, the yield) ... INReductionUI (INReduction)
//   the seven menus ......................................... MainMenus::buildMainMenus
//   New, Open, save hook, close, side panels in step ........ CommonUIDocument
//   page setup, print, print preview ........................ CommonUIPrint
//   help window, About box .................................. CommonUIHelp
//   coloured text in rich text controls ..................... CommonUIText
//   the term compiler's action, its term and names dialogs .. Functional/UI, TermDialog,
//                                                             NamesDialog (CompileChoices)
//   rules tree, palette area, reduction box ................. SidePanels::buildRulesPanel,
//                                                             buildPaletteArea, buildReductionBox
//   the rules tree's items, events, renaming and popups ..... CommonUIRulesTree (RuleCommands)
//   popup menus of the side panels .......................... CommonUIPopup
//   interface palette, palette panel, symbol removal ........ CommonUIPalette
//   palette files ........................................... CommonUIPaletteFile (PaletteFile)
//   symbol creation dialog .................................. CommonUISymbol, SymbolDefinition,
//                                                             PortList
//   first rule, adding and removing rules, copy of the LHS .. CommonUIRules
//   the rule creation wizard ................................ CommonUIWizard (CommonUIWizardChoice,
//                                                             CommonUIRuleWizard,
//                                                             CommonUITemplateRules)
//   check before closing .................................... INChecksUI
//   the store's window hooks ................................ PDDefaults
//   graph operations: textual description, external compiler Operations, INTextualUI,
//                                                             ExternalCompilerUI
//   the application state and repainting .................... State, StateUtil
#include "NetworkUI.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "CanvasArea.h"
#include "ColorsUI.h"
#include "CommonIOUI.h"
#include "CommonUICanvas.h"
#include "CommonUIDocument.h"
#include "CommonUIPalette.h"
#include "CommonUIRules.h"
#include "CommonUIText.h"
#include "Constants.h"
#include "INChecksUI.h"
#include "MainMenus.h"
#include "PDDefaults.h"
#include "SafetyNetUI.h"
#include "SidePanels.h"

namespace NetworkUI {

namespace {

struct Window {
    wxFrame* frame = nullptr;
    wxPanel* mainPanel = nullptr;
    wxSplitterWindow* logSplitter = nullptr;
    wxSplitterWindow* editorSplitter = nullptr;
    wxSplitterWindow* sideSplitter = nullptr;
    wxSplitterWindow* workSplitter = nullptr;
    wxSplitterWindow* ruleSplitter = nullptr;
    wxPanel* paletteArea = nullptr;
    wxScrolledWindow* palettePanel = nullptr;
    wxPanel* rulesPanel = nullptr;
    wxPanel* lhsPanel = nullptr;
    wxPanel* rhsPanel = nullptr;
    wxPanel* netPanel = nullptr;
    wxScrolledWindow* canvas = nullptr;
    wxScrolledWindow* lhsCanvas = nullptr;
    wxScrolledWindow* rhsCanvas = nullptr;
    wxButton* copyNetButton = nullptr;
    wxButton* copyInterfaceButton = nullptr;
    wxTextCtrl* logPane = nullptr;
    SidePanels::RulesPanel rules;
    SidePanels::ReductionBox reduction;
};

constexpr int kScrollStep = 10;

wxSplitterWindow* splitter(wxWindow* parent) {
    return new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxSP_3D | wxSP_LIVE_UPDATE | wxCLIP_CHILDREN);
}

wxPanel* panel(wxWindow* parent) {
    return new wxPanel(parent);
}

// A panel that scrolls to the symbol buttons that do not fit its pane.
wxScrolledWindow* palettePanel(wxWindow* parent) {
    auto* scrolled = new wxScrolledWindow(parent);
    scrolled->SetScrollRate(kScrollStep, kScrollStep);
    return scrolled;
}

// A scrolled drawing window of the given size in centimetres. Its paint handler clears the
// buffer itself, so the toolkit erases nothing.
wxScrolledWindow* makeCanvas(wxWindow* parent, const Network::CanvasSize& size) {
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    auto* canvas = new wxScrolledWindow(parent);
    canvas->SetVirtualSize(CommonIO::logicalToScreenX(ppi, size.first),
                           CommonIO::logicalToScreenY(ppi, size.second));
    canvas->SetScrollRate(kScrollStep, kScrollStep);
    canvas->SetBackgroundColour(Colors::wxcolor(Colors::paneBackgroundColor));
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    return canvas;
}

// Paint, mouse and key handlers, each inside the safety net. shown names the net to paint;
// active is the canvas made active before a mouse or key event is dispatched.
void attachHandlers(wxScrolledWindow* canvas, std::function<Document::ActiveCanvas()> shown,
                    const Document::ActiveCanvas& active, const InfoKind::Infos& infos,
                    const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    auto cache = std::make_shared<NetworkView::PaintCache>();
    canvas->Bind(wxEVT_PAINT, [=](wxPaintEvent&) {
        wxBufferedPaintDC dc(canvas);
        CommonUI::prepareCanvasDC(*canvas, dc, CommonUI::canvasOrigin(state, active));
        dc.SetBackground(wxBrush(canvas->GetBackgroundColour()));
        dc.Clear();
        SafetyNet::safetyNet(
            frame, [&] { CommonUI::paintHandler(infos, state, dc, shown(), cache.get()); });
    });
    auto onMouse = [=](wxMouseEvent& event) {
        SafetyNet::safetyNet(frame, [&] {
            State::setActiveCanvas(active, state);
            wxMouseEvent onNet(event);
            const Math::IntPoint at = CommonUI::netPixel(*canvas, event.GetPosition(),
                                                         CommonUI::canvasOrigin(state, active));
            onNet.SetPosition({at.x, at.y});
            CommonUI::mouseEvent(infos, onNet, frame, state);
            event.Skip(onNet.GetSkipped());
        });
    };
    for (const auto& type : CommonIO::kMouseEvents) canvas->Bind(type, onMouse);
    canvas->Bind(wxEVT_CHAR, [=](wxKeyEvent& event) {
        SafetyNet::safetyNet(frame, [&] {
            State::setActiveCanvas(active, state);
            CommonUI::keyboardEvent(infos, frame, state, event);
        });
    });
}

Document::ActiveCanvas activeLHS(const State::State& state) {
    return Document::LHS{State::findActiveRule(state).value_or("")};
}
Document::ActiveCanvas activeRHS(const State::State& state) {
    return Document::RHS{State::findActiveRule(state).value_or("")};
}

wxButton* copyButton(wxWindow* parent, const char* label, const char* tip, bool whole,
                     wxFrame* frame, const State::State& state) {
    auto* button = new wxButton(parent, wxID_ANY, label);
    button->SetToolTip(tip);
    button->Bind(wxEVT_BUTTON, [=](wxCommandEvent&) {
        SafetyNet::safetyNet(frame, [&] { CommonUI::lhs2rhsItem(whole, state); });
    });
    return button;
}

// The log pane receives every log message. When it goes, its log target goes with it, so a
// late message cannot reach a destroyed control.
wxTextCtrl* makeLogPane(wxWindow* parent) {
    auto* pane =
        new CommonUI::LogPane(parent, wxTE_MULTILINE | wxTE_RICH2 | wxHSCROLL | wxTE_READONLY);
    auto* target = new CommonUI::LogPaneTarget(pane);
    delete wxLog::SetActiveTarget(target);
    pane->Bind(wxEVT_DESTROY, [pane, target](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == pane && wxLog::GetActiveTarget() == target)
            delete wxLog::SetActiveTarget(nullptr);
        event.Skip();
    });
    return pane;
}

PersistentDocument::PD firstRecord(const Window& w, const MainMenus::Menus& menus,
                                   const InfoKind::Infos& infos) {
    const std::string tool(Constants::toolName);
    wxFrame* frame = w.frame;
    PersistentDocument::PD record;
    record.document = Document::empty(infos.globalInfo, infos.blankNode, infos.blankEdge);
    record.limit = std::nullopt;
    record.fileName = std::nullopt;
    record.dirty = false;
    record.updateUndo = [item = menus.undoItem](bool on, const std::string& label) {
        PDDefaults::defaultUpdateUndo(item, on, label);
    };
    record.updateRedo = [item = menus.redoItem](bool on, const std::string& label) {
        PDDefaults::defaultUpdateRedo(item, on, label);
    };
    record.updateSave = [item = menus.saveItem](bool on) {
        PDDefaults::defaultUpdateSave(item, on);
    };
    record.updateTitleBar = [=](const std::optional<std::string>& name, bool dirty) {
        PDDefaults::defaultUpdateTitlebar(frame, tool, name, dirty);
    };
    record.saveToDisk = [=](const std::string& path, const Document::Document& doc) {
        return CommonUI::saveToDisk(infos, frame, path, doc);
    };
    record.saveChangesDialog = [=] { return PDDefaults::defaultSaveChangesDialog(frame, tool); };
    record.saveAsDialog = [=](const std::optional<std::string>& current) {
        return PDDefaults::defaultSaveAsDialog(frame, Constants::extensions(), current);
    };
    return record;
}

wxFlexGridSizer* column(int gap) {
    return new wxFlexGridSizer(0, 1, gap, 0);
}
wxFlexGridSizer* row(int gap) {
    return new wxFlexGridSizer(1, 0, 0, gap);
}

void layOutPanels(const Window& w) {
    auto* rules = column(5);
    rules->AddGrowableRow(0);
    rules->AddGrowableCol(0);
    rules->Add(w.rules.tree, 1, wxEXPAND);
    rules->Add(w.rules.addRule, 0, wxALIGN_CENTER_HORIZONTAL);
    rules->Add(w.rules.ruleWizard, 0, wxALIGN_CENTER_HORIZONTAL);
    CommonIO::setLayout(w.rulesPanel, rules);

    auto* lhs = new wxStaticBoxSizer(wxVERTICAL, w.lhsPanel, "LHS");
    lhs->Add(w.lhsCanvas, 1, wxEXPAND);
    CommonIO::setLayout(w.lhsPanel, lhs);

    auto* buttons = column(5);
    buttons->Add(w.copyNetButton);
    buttons->Add(w.copyInterfaceButton);
    auto* rhsBox = new wxStaticBoxSizer(wxVERTICAL, w.rhsPanel, "RHS");
    rhsBox->Add(w.rhsCanvas, 1, wxEXPAND);
    auto* rhs = row(5);
    rhs->AddGrowableRow(0);
    rhs->AddGrowableCol(1);
    rhs->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    rhs->Add(rhsBox, 1, wxEXPAND);
    CommonIO::setLayout(w.rhsPanel, rhs);

    auto* controls = row(5);
    controls->Add(w.reduction.strategy);
    controls->Add(w.reduction.steps);
    auto* reduceStop = column(5);
    reduceStop->Add(w.reduction.reduce);
    reduceStop->Add(w.reduction.stop);
    controls->Add(reduceStop);
    auto* reduction = new wxStaticBoxSizer(wxVERTICAL, w.netPanel, "Reduction");
    reduction->Add(controls, 0, wxALIGN_LEFT);
    auto* net = column(5);
    net->AddGrowableRow(0);
    net->AddGrowableCol(0);
    net->Add(w.canvas, 1, wxEXPAND);
    net->Add(reduction, 0, wxEXPAND);
    CommonIO::setLayout(w.netPanel, net);
}

struct Split {
    wxSplitterWindow* splitter;
    wxWindow* first;
    wxWindow* second;
    bool horizontal;
    int position;
};

// Outer splitters first.
std::vector<Split> splits(const Window& w) {
    return {{w.logSplitter, w.editorSplitter, w.logPane, true, 500},
            {w.editorSplitter, w.sideSplitter, w.workSplitter, false, 200},
            {w.sideSplitter, w.paletteArea, w.rulesPanel, true, 200},
            {w.workSplitter, w.ruleSplitter, w.netPanel, true, 250},
            {w.ruleSplitter, w.lhsPanel, w.rhsPanel, false, 300}};
}

// Every split first gets its minimum pane size, so that no pane can be dragged shut for good.
void layOut(const Window& w) {
    for (const Split& s : splits(w)) {
        s.splitter->SetMinimumPaneSize(20);
        if (s.horizontal)
            s.splitter->SplitHorizontally(s.first, s.second, s.position);
        else
            s.splitter->SplitVertically(s.first, s.second, s.position);
    }
    layOutPanels(w);
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(w.logSplitter, 1, wxEXPAND | wxALL, 5);
    CommonIO::setLayout(w.mainPanel, main);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(w.mainPanel, 1, wxEXPAND);
    CommonIO::setLayout(w.frame, frame);
}

// Until the user drags it, a sash goes back to its first place whenever its splitter is large
// enough for it: a splitter squeezed for a moment (by the window manager at start, by a
// resize) would otherwise keep the squeezed place for good. The toolkit keeps a requested
// place that does not fit yet and applies it once it fits.
void holdSash(const Split& s) {
    auto held = std::make_shared<bool>(true);
    wxSplitterWindow* splitter = s.splitter;
    splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [=](wxSplitterEvent& event) {
        if (event.GetEventObject() == splitter) *held = false;
        event.Skip();
    });
    splitter->Bind(wxEVT_SIZE, [=, position = s.position](wxSizeEvent& event) {
        if (*held) splitter->SetSashPosition(position, false);
        event.Skip();
    });
}

// A splitter smaller than its sash position when split moves the sash in; once the frame has
// its size, the sashes go to their places, outer splitters first, each inside a splitter that
// has its final size.
void placeSashes(const Window& w) {
    w.frame->Layout();
    w.mainPanel->Layout();
    for (const Split& s : splits(w)) {
        s.splitter->SetSashPosition(s.position);
        holdSash(s);
    }
}

// A window manager applies a new minimum size to the frame as the frame stands before it reads
// the frame's new size: the frame, shown small at the start of the construction, would be laid
// out once at the layout's minimum, every pane squeezed and the toolkit's widgets given
// negative sizes. So the client size is the minimum until the frame has painted at it; then the
// layout's own minimum holds again.
void askClientSize(wxFrame* frame, wxWindow* content, const wxSize& size) {
    const wxSize minimum = frame->GetMinClientSize();
    frame->SetMinClientSize(size);
    frame->SetClientSize(size);
    auto pending = std::make_shared<bool>(true);
    content->Bind(wxEVT_PAINT, [=](wxPaintEvent& event) {
        if (*pending) {
            *pending = false;
            frame->CallAfter([=] { frame->SetMinClientSize(minimum); });
        }
        event.Skip();
    });
}

void finish(const Window& w, const MainMenus::Menus& menus, const InfoKind::Infos& infos,
            const State::State& state) {
    auto* bar = new wxMenuBar;
    for (const auto& [menu, title] : menus.menus) bar->Append(menu, wxString::FromUTF8(title));
    w.frame->SetMenuBar(bar);
    layOut(w);
    w.frame->SetClientSize(900, 600);
    // The toolkit refuses a status bar without fields: one empty field. It takes its height from
    // the client area, which gets its size back.
    w.frame->CreateStatusBar(1);
    askClientSize(w.frame, w.mainPanel, wxSize(900, 600));
    placeSashes(w);
    wxFrame* frame = w.frame;
    frame->Bind(wxEVT_CLOSE_WINDOW, [=](wxCloseEvent& event) {
        SafetyNet::safetyNet(frame, [&] {
            if (CommonUI::deferCloseDuringReduction(state, event)) return;
            INChecksUI::checkValidINOnSave(infos, state, [&] { CommonUI::exit(state, event); });
        });
    });
}

}  // namespace

void create(const InfoKind::InfoKind& nodeKind, const InfoKind::InfoKind& edgeKind,
            const InfoKind::GlobalForms& globalForms, const State::State& state,
            const InfoKind::Unit& globalInfo, const InfoKind::IntList& blankNode,
            const InfoKind::IntList& blankEdge, const Operations::GraphOps& graphOps) {
    const InfoKind::Infos infos{nodeKind, edgeKind, globalForms, globalInfo, blankNode, blankEdge};
    Window w;
    w.frame = new wxFrame(nullptr, wxID_ANY, "Interaction Nets editor", wxPoint(200, 20));
    w.frame->SetClientSize(300, 240);
    w.frame->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    w.frame->Show();
    State::setNetworkFrame(w.frame, state);

    w.mainPanel = panel(w.frame);
    w.logSplitter = splitter(w.mainPanel);
    w.editorSplitter = splitter(w.logSplitter);
    w.sideSplitter = splitter(w.editorSplitter);
    w.workSplitter = splitter(w.editorSplitter);
    w.paletteArea = panel(w.sideSplitter);
    w.palettePanel = palettePanel(w.paletteArea);
    State::setPalettePanel(w.palettePanel, state);
    w.rulesPanel = panel(w.sideSplitter);
    w.ruleSplitter = splitter(w.workSplitter);
    w.lhsPanel = panel(w.ruleSplitter);
    w.rhsPanel = panel(w.ruleSplitter);
    w.netPanel = panel(w.workSplitter);

    {
        // The dialog keeps its own copy of the data. It is no child window of the frame (only a
        // holder of its own dialog), so it goes when the frame does, before the frame's windows.
        wxPageSetupDialogData data;
        State::setPageSetupDialog(new wxPageSetupDialog(w.frame, &data), state);
        w.frame->Bind(wxEVT_DESTROY, [frame = w.frame, state](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() != frame) return;
            delete State::getPageSetupDialog(state);
            State::setPageSetupDialog(nullptr, state);
        });
    }

    const Network::Network startNet = Network::empty(globalInfo, blankNode, blankEdge);
    const Network::CanvasSize startSize = Network::getCanvasSize(startNet);
    w.canvas = makeCanvas(w.netPanel, startSize);
    State::setCanvas(w.canvas, state);
    State::setScrollArea(CommonUI::areaFor(startNet, startSize, {kScrollStep, kScrollStep}), state);
    PersistentDocument::PersistentDocument handle = State::getDocument(state);
    attachHandlers(
        w.canvas, [] { return Document::ActiveCanvas{Document::Net{}}; }, Document::Net{}, infos,
        state);
    w.lhsCanvas = makeCanvas(w.lhsPanel, {100.0, 100.0});
    State::setLHSCanvas(w.lhsCanvas, state);
    attachHandlers(
        w.lhsCanvas, [state] { return activeLHS(state); }, Document::LHS{""}, infos, state);
    w.copyNetButton =
        copyButton(w.rhsPanel, "==>", "Copy the LHS network to the RHS.", true, w.frame, state);
    w.copyInterfaceButton =
        copyButton(w.rhsPanel, "=->", "Copy the LHS interface to the RHS.", false, w.frame, state);
    w.rhsCanvas = makeCanvas(w.rhsPanel, {100.0, 100.0});
    State::setRHSCanvas(w.rhsCanvas, state);
    attachHandlers(
        w.rhsCanvas, [state] { return activeRHS(state); }, Document::RHS{""}, infos, state);
    w.logPane = makeLogPane(w.logSplitter);

    MainMenus::Menus menus =
        MainMenus::buildMainMenus(w.frame, state, handle, w.logPane, infos, graphOps);
    PersistentDocument::initialise(handle, firstRecord(w, menus, infos));
    CommonUI::setInterfacePalette(infos, state);
    CommonUI::initializeRules(infos, state);
    w.rules = SidePanels::buildRulesPanel(w.rulesPanel, w.frame, state, infos);
    SidePanels::buildPaletteArea(w.paletteArea, w.palettePanel, state);
    w.reduction = SidePanels::buildReductionBox(w.netPanel, infos, state);
    finish(w, menus, infos, state);
}

}  // namespace NetworkUI
