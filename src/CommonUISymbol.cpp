/*
 * Lets the user define a palette symbol in a modal dialog and adds it to the document. The widgets
 * are the sole record of the input: entry() reads the page shown, and both the preview and Ok pass
 * that on to SymbolDefinition, which answers with a usable value or a text saying why not. The
 * preview evaluates the input at each paint, so showing a change takes no more than a refresh. Ok
 * stores the symbol and closes the dialog; only then does createNewAgentItem change the palette,
 * the current shape, the panel and the canvases, in that order.
 */
#include "CommonUISymbol.h"

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ColorsUI.h"
#include "CommonIOUI.h"
#include "CommonUIPalette.h"
#include "PortsUI.h"
#include "SafetyNetUI.h"
#include "SpecialSymbols.h"
#include "StateUtil.h"

namespace CommonUI {

namespace {

using SymbolDefinition::Page;

// The starting text doubles as a sample of the notation: a list with one port, its name and its
// position, x 0.3 and y -0.3, the negative number in parentheses.
const char* const kInitialPorts = "[ (\"port_name\", DoublePoint 0.3 (-0.3))\n]";

using CommonIO::utf8;

// The port field is tall enough for its scroll bars, which GTK cannot fit into less than about
// 50 pixels.
SymbolFields makeFields(wxWindow* page) {
    // The values follow the order of the members of SymbolFields: symbol name, displayed name,
    // ports. The page is the parent of the controls and destroys them. In the size, -1 leaves the
    // width to the toolkit.
    return {new wxTextCtrl(page, wxID_ANY, "Symbol name"),
            new wxTextCtrl(page, wxID_ANY, "Displayed name"),
            new wxTextCtrl(page, wxID_ANY, kInitialPorts, wxDefaultPosition, wxSize(-1, 80),
                           wxTE_MULTILINE)};
}

// Button i stands for the i-th management symbol, so entry() can hand on the bare selection
// number. Reordering or filtering the names here would break that match.
wxRadioBox* makeManagementChoice(wxWindow* page) {
    wxArrayString names;
    for (const std::string& name : Palette::shapesNames(SpecialSymbols::managementSymbols()))
        names.Add(wxString::FromUTF8(name));
    auto* box = new wxRadioBox(page, wxID_ANY, "Management symbols:", wxDefaultPosition,
                               wxDefaultSize, names, 1, wxRA_SPECIFY_COLS);
    // Counted from zero, this preselects the second name, so the list must hold at least two.
    box->SetSelection(1);
    return box;
}

// A window of 300 by 50 pixels that can show 10 by 10 cm.
wxWindow* makePreview(wxWindow* parent) {
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    auto* preview = new wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxNO_FULL_REPAINT_ON_RESIZE);
    preview->SetClientSize(300, 50);
    // Taken after the client size is set, so the sizer cannot shrink the preview below its 300 by
    // 50 pixels.
    preview->SetMinSize(preview->GetSize());
    preview->SetVirtualSize(CommonIO::logicalToScreenX(ppi, 10.0),
                            CommonIO::logicalToScreenY(ppi, 10.0));
    preview->SetBackgroundColour(Colors::wxcolor(Colors::paneBackgroundColor));
    // The system then leaves the background alone, which buffered painting needs to avoid flicker;
    // in return the paint handler must clear the whole area itself.
    preview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    return preview;
}

void layOutFields(wxWindow* page, const SymbolFields& fields) {
    // Three rows of two cells, filled row by row, so each label must be added just before its
    // field. Only column 1, the fields, widens with the dialog.
    auto* grid = new wxFlexGridSizer(3, 2, 5, 5);
    grid->AddGrowableCol(1);
    const std::pair<const char*, wxTextCtrl*> rows[] = {
        {"Symbol name", fields.symbolName},
        {"Symbol displayed name", fields.displayedName},
        {"list of ports", fields.ports}};
    for (const auto& [label, field] : rows) {
        grid->Add(new wxStaticText(page, wxID_ANY, label));
        grid->Add(field, 0, wxEXPAND);
    }
    auto* fill = new wxBoxSizer(wxVERTICAL);
    fill->Add(grid, 1, wxEXPAND);
    CommonIO::setLayout(page, fill);
}

}  // namespace

SymbolDialog::SymbolDialog(wxWindow* parent, std::vector<std::string> existingNames)
    : wxDialog(parent, wxID_ANY, "Create new symbol", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      existingNames_(std::move(existingNames)) {
    SetClientSize(200, 300);
    auto* panel = new wxPanel(this);
    notebook = new wxNotebook(panel, wxID_ANY);
    wxPanel* pages[3];
    for (int i = 0; i < 3; ++i) pages[i] = new wxPanel(notebook);
    // The order of the pages must match the values of Page, because entry() casts the page index
    // to it.
    notebook->AddPage(pages[0], "Standard", true);
    notebook->AddPage(pages[1], "Syntactical");
    notebook->AddPage(pages[2], "Management");
    standard = makeFields(pages[0]);
    syntactical = makeFields(pages[1]);
    management = makeManagementChoice(pages[2]);
    preview = makePreview(panel);
    bindPreview(parent);
    // The buttons have no standard ids, so the dialog's built-in handling of Ok and Cancel does
    // not close it; the handlers below decide that.
    test = new wxButton(panel, wxID_ANY, "Test");
    ok = new wxButton(panel, wxID_ANY, "Ok");
    cancel = new wxButton(panel, wxID_ANY, "Cancel");
    // Comes after all widgets are made: the layout places each of them and finds the pages as the
    // parents of their controls.
    layOut(panel);
    test->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { preview->Refresh(); });
    ok->Bind(wxEVT_BUTTON, [this, parent](wxCommandEvent&) {
        SafetyNet::safetyNet(parent, [this] { okSymbolHandler(); });
    });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        result_.reset();
        CommonIO::endModal(*this, wxID_CANCEL);
    });
}

SymbolDefinition::Entry SymbolDialog::entry() const {
    auto page = static_cast<Page>(notebook->GetSelection());
    // This page has no text fields, so the three texts stay empty and the choice alone counts.
    if (page == Page::Management) return {page, "", "", "", management->GetSelection()};
    const SymbolFields& f = page == Page::Standard ? standard : syntactical;
    // The management choice is filled in here too; the page in the entry tells which of the values
    // apply.
    return {page, utf8(f.symbolName->GetValue()), utf8(f.displayedName->GetValue()),
            utf8(f.ports->GetValue()), management->GetSelection()};
}

void SymbolDialog::layOut(wxPanel* panel) {
    layOutFields(standard.symbolName->GetParent(), standard);
    layOutFields(syntactical.symbolName->GetParent(), syntactical);
    auto* choice = new wxBoxSizer(wxVERTICAL);
    choice->Add(management, 1, wxEXPAND);
    CommonIO::setLayout(management->GetParent(), choice);

    // One column of five rows: heading, notebook, Test, preview, buttons. Counted from zero, rows
    // 1 and 3 are the notebook and the preview, which share the extra height when the dialog
    // grows.
    auto* column = new wxFlexGridSizer(5, 1, 5, 0);
    column->AddGrowableCol(0);
    column->AddGrowableRow(1);
    column->AddGrowableRow(3);
    column->Add(new wxStaticText(panel, wxID_ANY, "New symbol"));
    column->Add(notebook, 1, wxEXPAND);
    column->Add(test, 0, wxEXPAND);
    column->Add(preview, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok);
    buttons->AddSpacer(5);
    buttons->Add(cancel);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(column, 1, wxEXPAND | wxALL, 10);
    CommonIO::setLayout(panel, margin);

    auto* whole = new wxBoxSizer(wxVERTICAL);
    whole->Add(panel, 1, wxEXPAND);
    CommonIO::setLayout(this, whole);
}

// Each paint clears the buffer, then draws inside the safety net of the main frame. Mouse events
// and typed characters only ask for a repaint.
void SymbolDialog::bindPreview(wxWindow* frame) {
    preview->Bind(wxEVT_PAINT, [this, frame](wxPaintEvent&) {
        // Drawing goes to a bitmap that is copied to the window when dc is destroyed at the end of
        // the handler, so a half-drawn figure does not show.
        wxBufferedPaintDC dc(preview);
        dc.SetBackground(wxBrush(preview->GetBackgroundColour()));
        dc.Clear();
        wxRect rect(preview->GetClientSize());
        SafetyNet::safetyNet(frame, [&] { previewPaintHandler(dc, rect); });
    });
    // Captures only the dialog, since the bound copies outlive this function. Skipping the event
    // lets its normal handling go on.
    auto repaint = [this](wxEvent& event) {
        preview->Refresh();
        event.Skip();
    };
    for (const auto& type : CommonIO::kMouseEvents) preview->Bind(type, repaint);
    preview->Bind(wxEVT_CHAR, repaint);
}

void SymbolDialog::previewPaintHandler(wxDC& dc, const wxRect& rect) {
    auto figure = SymbolDefinition::previewOf(entry());
    // Input that gives no figure yields a message for the log, and the preview stays blank because
    // it has just been cleared.
    if (const auto* message = std::get_if<std::string>(&figure)) {
        // The message passes as an argument and not as the format, so a percent sign in it is
        // printed as it stands.
        wxLogMessage("%s", CommonIO::shownLines(*message));
        return;
    }
    const auto& f = std::get<SymbolDefinition::Figure>(figure);
    Ports::drawFig(dc, rect, f.shape, f.ports);
}

// A refusal leaves the dialog open as it is.
void SymbolDialog::okSymbolHandler() {
    // The fields are read afresh, so edits made since the last preview count, and Ok works without
    // Test having been pressed.
    auto defined = SymbolDefinition::defineSymbol(existingNames_, entry());
    if (const auto* refusal = std::get_if<SymbolDefinition::Refusal>(&defined)) {
        wxMessageDialog box(this, CommonIO::shown(refusal->text), CommonIO::shown(refusal->title),
                            wxOK | wxICON_ERROR);
        box.ShowModal();
        return;
    }
    // Stored before the dialog ends, because the caller reads the result as soon as ShowModal
    // returns.
    result_ = std::get<SymbolDefinition::NewSymbol>(std::move(defined));
    CommonIO::endModal(*this, wxID_OK);
}

std::optional<SymbolDefinition::NewSymbol> createAgentByNameDialog(const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
    SymbolDialog dialog(frame, Palette::shapesNames(Document::getPalette(doc)));
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // The dialog is destroyed on return, so the symbol is handed out as a copy.
    return dialog.result();
}

void createNewAgentItem(const State::State& state) {
    std::optional<SymbolDefinition::NewSymbol> symbol = createAgentByNameDialog(state);
    // A cancelled dialog ends here, before the update, and so leaves no undo entry.
    if (!symbol) return;
    PersistentDocument::updateDocument(
        "change palette",
        [&](const Document::Document& doc) {
            return Document::setPalette(
                SymbolDefinition::appendSymbol(*symbol, Document::getPalette(doc)), doc);
        },
        State::getDocument(state));
    // The palette holds the symbol by now, so the current shape names one that exists; the panel
    // is rebuilt after both changes.
    State::setCurrentShape(symbol->name, state);
    buildVisiblePalette(state);
    StateUtil::repaintAll(state);
}

}  // namespace CommonUI
