// The symbol creation dialog: a new palette symbol defined on one of three pages (a name in an
// ellipse, a triangle with a name, or a management agent), its preview, and the command of the
// "Create new symbol" button that appends the symbol to the palette as one undo step.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <vector>

#include "State.h"
#include "SymbolDefinition.h"

namespace CommonUI {

// The three fields of the Standard or the Syntactical page.
struct SymbolFields {
    wxTextCtrl* symbolName = nullptr;
    wxTextCtrl* displayedName = nullptr;
    wxTextCtrl* ports = nullptr;
};

// The modal dialog "Create new symbol". The widgets are public so that the handlers and tests
// reach them; the dialog keeps nothing else but the names it must not repeat and its result.
class SymbolDialog : public wxDialog {
  public:
    // existingNames: the names of the document's palette, read when the dialog opens.
    SymbolDialog(wxWindow* parent, std::vector<std::string> existingNames);

    // What the page shown holds.
    SymbolDefinition::Entry entry() const;
    // The symbol that Ok accepted; nothing before, after Cancel or after a refusal.
    const std::optional<SymbolDefinition::NewSymbol>& result() const { return result_; }

    wxNotebook* notebook = nullptr;
    SymbolFields standard;
    SymbolFields syntactical;
    wxRadioBox* management = nullptr;
    wxWindow* preview = nullptr;
    wxButton* test = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;

  private:
    void layOut(wxPanel* panel);
    void bindPreview(wxWindow* frame);
    void okSymbolHandler();
    void previewPaintHandler(wxDC& dc, const wxRect& rect);

    std::vector<std::string> existingNames_;
    std::optional<SymbolDefinition::NewSymbol> result_;
};

// Shows the dialog on the main frame; the new symbol, or nothing when it was cancelled or
// closed.
std::optional<SymbolDefinition::NewSymbol> createAgentByNameDialog(const State::State& state);

// The command of "Create new symbol": a defined symbol is appended to the palette with the undo
// label "change palette" and becomes the symbol of new nodes; the palette panel is rebuilt and
// the canvases repainted (a node of that symbol may have been drawn without it).
void createNewAgentItem(const State::State& state);

}  // namespace CommonUI
