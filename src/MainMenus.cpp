/*
 * Builds the menus and binds the command of each item to a handler on the main frame. A Builder
 * hands out the identifiers and does the binding, while a Context carries what the handlers work
 * with and is captured by value. Handlers that change the document or the display end with a
 * repaint, and undo and redo bring the side panels in step before it. The save, undo and redo
 * items are also returned by pointer, because their texts and states change later.
 */
#include "MainMenus.h"

#include <wx/msgdlg.h>

#include <functional>

#include "CommonIOUI.h"
#include "CommonUIDocument.h"
#include "CommonUIHelp.h"
#include "CommonUIPaletteFile.h"
#include "CommonUIPrint.h"
#include "DisplayOptions.h"
#include "Functional/UI.h"
#include "INChecks.h"
#include "INChecksUI.h"
#include "SafetyNetUI.h"
#include "StateUtil.h"

namespace MainMenus {

namespace {

using Action = std::function<void()>;

// Every item of the seven menus takes the next identifier of one counter; the identifier only
// routes the item's command to its handler on the frame.
class Builder {
  public:
    explicit Builder(wxFrame* frame) : frame_(frame) {}

    // The new menu is recorded together with its title, so the order of the calls becomes the
    // order of the bar. Nothing owns the menu until it is attached to a menu bar.
    wxMenu* pane(Menus& menus, const std::string& title) {
        auto* menu = new wxMenu(wxEmptyString, wxMENU_TEAROFF);
        menus.menus.push_back({menu, title});
        return menu;
    }

    // The text is read as UTF-8, and in wxWidgets the part after a tab names the keyboard
    // shortcut. The action is moved into a handler bound for this one identifier.
    wxMenuItem* item(wxMenu* menu, const std::string& text, Action action,
                     wxItemKind kind = wxITEM_NORMAL) {
        // Numbers start above wxID_HIGHEST to keep clear of the stock identifiers. A second
        // Builder on the same frame would start at the same number again, and its handlers would
        // hide the earlier ones.
        const int id = next_++;
        wxMenuItem* added = menu->Append(id, wxString::FromUTF8(text), wxEmptyString, kind);
        frame_->Bind(
            wxEVT_MENU, [action = std::move(action)](wxCommandEvent&) { action(); }, id);
        return added;
    }

    // The action inside the safety net of the main frame.
    Action safe(Action action) const {
        // Captures the frame and not this, because the Builder is a local of buildMainMenus and is
        // gone by the time an item is chosen.
        return
            [frame = frame_, action = std::move(action)] { SafetyNet::safetyNet(frame, action); };
    }

  private:
    wxFrame* frame_;
    int next_ = wxID_HIGHEST + 1;
};

// What the handlers need, copied into them because the locals of the building functions do not
// live until an item is chosen.
struct Context {
    wxFrame* frame;
    State::State state;
    PersistentDocument::PersistentDocument handle;
    wxTextCtrl* logPane;
    InfoKind::Infos infos;
};

void buildFile(Builder& b, Menus& menus, const Context& c) {
    wxMenu* file = b.pane(menus, "&File");
    b.item(file, "New\tCtrl+N", b.safe([c] { CommonUI::newItem(c.infos, c.state); }));
    b.item(file, "Open...\tCtrl+O", b.safe([c] {
        CommonUI::openItem(c.infos, c.frame, c.state);
        // No result of openItem is looked at, so the check follows whenever that call returns
        // normally.
        INChecksUI::singleCheckOverIN(c.infos, INChecks::iNCheck(), c.state);
    }));
    // The save is passed as an action for checkValidINOnSave to call. It refers to the handler's
    // own copy of c, so it has to be called before that function returns and must not be kept for
    // later.
    menus.saveItem = b.item(file, "Save\tCtrl+S", b.safe([c] {
        INChecksUI::checkValidINOnSave(c.infos, c.state,
                                       [&] { PersistentDocument::save(c.handle); });
    }));
    b.item(file, "Save as...", b.safe([c] {
        INChecksUI::checkValidINOnSave(c.infos, c.state,
                                       [&] { PersistentDocument::saveAs(c.handle); });
    }));
    file->AppendSeparator();
    b.item(file, "Page setup...", b.safe([c] { CommonUI::pageSetupItem(c.state); }));
    b.item(file, "Print...", b.safe([c] { CommonUI::printItem(c.infos, c.state); }));
    b.item(file, "Print preview", b.safe([c] { CommonUI::printPreviewItem(c.infos, c.state); }));
    file->AppendSeparator();
    // The close handler decides, inside its own safety net.
    b.item(file, "E&xit", [frame = c.frame] { frame->Close(true); });
}

// Undo and redo may bring back other rules and another palette: the side panels follow.
Action historyStep(const Context& c, void (*step)(const PersistentDocument::PersistentDocument&)) {
    return [c, step] {
        // The step comes first, since the panels and the repaint have to show what it brought
        // back.
        step(c.handle);
        CommonUI::sidePanelsInStep(c.infos, c.state);
        StateUtil::repaintAll(c.state);
    };
}

// The toolkit has flipped the check mark already; the option follows it.
Action toggleLabel(const Context& c, DisplayOptions::What what) {
    // The option is flipped and not read from the item's check mark, so mark and option agree only
    // if they start out equal; buildEditAndView sets the mark from the option for that reason.
    return [c, what] {
        State::changeDisplayOptions(
            [&](const DisplayOptions::DP& dp) { return DisplayOptions::toggle(what, dp); },
            c.state);
        StateUtil::repaintAll(c.state);
    };
}

void buildEditAndView(Builder& b, Menus& menus, const Context& c) {
    wxMenu* edit = b.pane(menus, "&Edit");
    // The store's hooks give both items their texts when it is initialised.
    menus.undoItem =
        b.item(edit, "Undo \tCtrl+Z", b.safe(historyStep(c, PersistentDocument::undo)));
    menus.redoItem =
        b.item(edit, "Redo \tCtrl+Y", b.safe(historyStep(c, PersistentDocument::redo)));

    wxMenu* view = b.pane(menus, "&View");
    const DisplayOptions::DP options = State::getDisplayOptions(c.state);
    const std::pair<const char*, DisplayOptions::What> labels[] = {
        {"Node Label", DisplayOptions::What::NodeLabel},
        {"Edge Label", DisplayOptions::What::EdgeLabel}};
    for (const auto& [text, what] : labels) {
        wxMenuItem* item = b.item(view, text, b.safe(toggleLabel(c, what)), wxITEM_CHECK);
        // wxWidgets lets only check and radio items be checked, so the item has to be made with
        // wxITEM_CHECK.
        item->Check(DisplayOptions::isShown(what, options));
    }
}

void buildOperationsAndSymbols(Builder& b, Menus& menus, const Context& c,
                               const Operations::GraphOps& ops) {
    wxMenu* operations = b.pane(menus, "&Operations");
    // Each handler keeps its own copy of the operation's name and of ops, and names the operation
    // to the call instead of holding op itself.
    for (const auto& [name, op] : ops.pureOps)
        b.item(operations, name, b.safe([c, ops, name = name] {
            Operations::callPureGraphOp(name, ops, c.state);
            StateUtil::repaintAll(c.state);
        }));
    // Drawn only after a group with entries, so a menu without pure operations does not begin with
    // a line.
    if (!ops.pureOps.empty()) operations->AppendSeparator();
    for (const auto& [name, op] : ops.ioOps)
        b.item(operations, name, b.safe([c, ops, name = name] {
            Operations::callIOGraphOp(name, ops, c.state);
            StateUtil::repaintAll(c.state);
        }));
    // The item for functional terms always follows, so this line never ends the menu.
    if (!ops.ioOps.empty()) operations->AppendSeparator();
    b.item(operations, "Functional term to IN system",
           b.safe([c] { Functional::UI::compileUI(c.infos, c.state); }));

    wxMenu* symbols = b.pane(menus, "&Symbols");
    b.item(symbols, "Save palette as ...",
           b.safe([c] { CommonUI::savePalette(c.infos, c.frame, c.state); }));
    b.item(symbols, "Change shape palette...", b.safe([c] {
        // No is the default button, so pressing Enter keeps the palette. The answer is compared
        // with wxID_YES, a dialog button's identifier, which differs from the style flag wxYES.
        if (CommonIO::messageBox(c.frame, "Dangerous operation!!",
                                 "Changing the palette can lead to severe errors.\nUnless you know "
                                 "what you are doing, don't proceed.\nDo you really want to "
                                 "proceed ?",
                                 wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxID_YES)
            CommonUI::openPalette(c.infos, c.frame, c.state);
    }));
}

void buildChecksAndHelp(Builder& b, Menus& menus, const Context& c) {
    wxMenu* checks = b.pane(menus, "&Checks");
    // Takes the place of Builder::safe for the checks: the frame and the log pane go to
    // safeAndClear along with the action.
    auto cleared = [c](Action action) {
        return
            [c, action = std::move(action)] { CommonUI::safeAndClear(c.frame, c.logPane, action); };
    };
    // The check is captured by copy, so its handler does not depend on the list once the loop is
    // over.
    for (const INChecks::Check& check : INChecks::checksList())
        b.item(checks, check.checkName,
               cleared([c, check] { INChecksUI::singleCheckOverIN(c.infos, check, c.state); }));
    checks->AppendSeparator();
    b.item(checks, "Multiple checks at once",
           cleared([c] { INChecksUI::multipleChecksOverIN_UI(c.infos, c.frame, c.state); }));
    b.item(checks, "Checks over multiple files",
           cleared([c] { INChecksUI::multipleChecksOverINs_UI(c.infos, c.state); }));

    wxMenu* help = b.pane(menus, "&Help");
    b.item(help, "How to use?", [c] { CommonUI::createHelpWindow(c.frame); });
    b.item(help, "About", [c] { CommonUI::createAboutWindow(c.frame); });
}

}  // namespace

Menus buildMainMenus(wxFrame* frame, const State::State& state,
                     const PersistentDocument::PersistentDocument& handle, wxTextCtrl* logPane,
                     const InfoKind::Infos& infos, const Operations::GraphOps& ops) {
    Menus menus;
    Builder b(frame);
    // The handlers copy c or its frame, so it may end with this function; what stays behind are
    // the handlers bound to the frame.
    const Context c{frame, state, handle, logPane, infos};
    buildFile(b, menus, c);
    buildEditAndView(b, menus, c);
    buildOperationsAndSymbols(b, menus, c, ops);
    buildChecksAndHelp(b, menus, c);
    return menus;
}

}  // namespace MainMenus
