/*
 * Builds the palette panel from the document's palette and changes that palette from it. After a
 * change buildVisiblePalette reads the document, empties the panel and refills it through
 * paletteBox, which calls drawNodeButton for each symbol. A button carries its symbol's name into
 * its handlers: the left button passes it to the chosen callback, the right one leads through the
 * popup to removeSymbol. Buttons do not follow the document by themselves, so code that replaces
 * the palette has to rebuild the panel afterwards.
 */
#include "CommonUIPalette.h"

#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>

#include "Common.h"
#include "CommonIOUI.h"
#include "INChecks.h"
#include "PortsUI.h"
#include "SafetyNetUI.h"
#include "ShapeUI.h"
#include "SpecialSymbols.h"

namespace CommonUI {

namespace {

// Buttons show a reduced picture of the symbol.
constexpr CommonIO::Size kButtonPPI{40, 40};
constexpr int kPictureMargin = 3;
constexpr int kPictureMin = 16;
constexpr int kPictureMax = 64;

// Smallest rectangle around what was added. While empty is true the four zeros are no real extent:
// the first add replaces them, so a drawing that spans 20 to 30 is not stretched back to 0. If
// nothing is added, width and height come out as 0.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;
    void add(int x0, int y0, int x1, int y1) {
        if (empty) {
            *this = {x0, y0, x1, y1, false};
            return;
        }
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    }
    void add(const Math::IntPoint& p) { add(p.x, p.y, p.x, p.y); }
    void add(const Shape::PixelRect& r) { add(r.left, r.top, r.left + r.width, r.top + r.height); }
};

// Grows the bounds by one primitive, the branch chosen at compile time by its type. Types without
// a branch of their own must have a rect member, or this does not compile.
void addPrimitive(Bounds& b, const Shape::Primitive& primitive, const Shape::MeasureText& measure) {
    std::visit(
        [&](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, Shape::DrawCircle>)
                b.add(p.centre.x - p.radius, p.centre.y - p.radius, p.centre.x + p.radius,
                      p.centre.y + p.radius);
            else if constexpr (std::is_same_v<P, Shape::DrawPolygon>)
                for (const auto& q : p.points) b.add(q);
            else if constexpr (std::is_same_v<P, Shape::DrawLine>) {
                b.add(p.from);
                b.add(p.to);
            } else if constexpr (std::is_same_v<P, Shape::DrawPoint>)
                b.add(p.at);
            else if constexpr (std::is_same_v<P, Shape::DrawText>) {
                CommonIO::Size extent = measure(p.text);
                b.add(p.topLeft.x, p.topLeft.y, p.topLeft.x + extent.w, p.topLeft.y + extent.h);
            } else
                b.add(p.rect);
        },
        primitive);
}

// The pixels that the symbol drawn at the origin covers.
Bounds pictureBounds(const Palette::Symbol& symbol, wxDC& dc) {
    Shape::Painter painter(dc);
    Shape::MeasureText measure = painter.measurer();
    std::vector<Shape::DrawStep> steps =
        Shape::drawSteps(kButtonPPI, {0.0, 0.0}, symbol.description.shape, {}, measure);
    for (Shape::DrawStep& s :
         Ports::portSteps(kButtonPPI, {0.0, 0.0}, symbol.description.ports, {}))
        steps.push_back(std::move(s));
    Bounds b;
    for (const Shape::DrawStep& s : steps) addPrimitive(b, s.primitive, measure);
    return b;
}

// Side length in pixels for a drawing of the given extent: a margin on both sides, then the
// limits. An extent of 30 gives 36; 0 gives 6, raised to 16; 100 gives 106, cut to 64, and the
// bitmap then clips what sticks out.
int pictureSize(int extent) {
    return std::clamp(extent + 2 * kPictureMargin, kPictureMin, kPictureMax);
}

}  // namespace

void setInterfacePalette(const InfoKind::Infos&, const State::State& state) {
    PersistentDocument::superficialUpdateDocument(
        [](const Document::Document& doc) {
            return Document::setPalette(Palette::Palette({SpecialSymbols::interfaceSymbol()}), doc);
        },
        State::getDocument(state));
    // The document has its new palette by now, which matters because buildVisiblePalette reads it
    // back from there.
    State::setCurrentShape(SpecialSymbols::interfaceSymbol().name, state);
    buildVisiblePalette(state);
}

void buildVisiblePalette(const State::State& state) {
    wxScrolledWindow* panel = State::getPalettePanel(state);
    Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
    // SetSizer deletes the old sizer while the buttons it refers to still exist; DestroyChildren
    // then deletes the buttons at once. That is why a button's own handler has to postpone this
    // call, as removeSymbol does.
    panel->SetSizer(nullptr);
    panel->DestroyChildren();
    // The box stands centred in the pane; the panel scrolls to what does not fit.
    auto* centred = new wxBoxSizer(wxHORIZONTAL);
    centred->AddStretchSpacer();
    centred->Add(paletteBox(Document::getPalette(doc), panel, state, State::setCurrentShape));
    centred->AddStretchSpacer();
    panel->SetSizer(centred);
    // Recomputes the scrollable area from the new sizer; otherwise the scroll range would still be
    // that of the old buttons.
    panel->FitInside();
    if (wxWindow* area = panel->GetParent()) area->Layout();
}

wxSizer* paletteBox(const Palette::Palette& palette, wxPanel* panel, const State::State& state,
                    const SymbolChosen& chosen) {
    std::vector<wxButton*> buttons;
    for (const Palette::Symbol& symbol : Palette::shapes(palette))
        buttons.push_back(drawNodeButton(panel, state, chosen, symbol));
    // Zero rows lets the grid grow downwards as needed, and adding row by row keeps the palette's
    // order. Five symbols give rows of 2, 2 and 1.
    auto* grid = new wxFlexGridSizer(0, 2, 4, 4);
    for (const auto& row : list2Table(2, buttons))
        for (wxButton* button : row) grid->Add(button);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, "Symbol palette");
    box->Add(grid);
    return box;
}

void reallyBuildVisiblePalette(const Palette::Palette& palette, wxPanel* panel,
                               const State::State& state, const SymbolChosen& chosen) {
    CommonIO::setLayout(panel, paletteBox(palette, panel, state, chosen));
}

// The handlers outlive this call, so they capture name, chosen, state and the frame pointer by
// value; a reference to symbol could dangle once the palette it came from is gone.
wxButton* drawNodeButton(wxPanel* panel, const State::State& state, const SymbolChosen& chosen,
                         const Palette::Symbol& symbol) {
    wxFrame* frame = State::getNetworkFrame(state);
    const std::string name = symbol.name;
    // The whole name chooses the symbol; the button shows as much of it as can be seen.
    const wxString label = wxString::FromUTF8(Common::shownText(name));
    // EscapeMnemonics doubles each ampersand, so that a name such as a&b shows as it is instead of
    // marking a keyboard shortcut.
    auto* button = new wxButton(panel, wxID_ANY, wxControl::EscapeMnemonics(label));
    button->Bind(wxEVT_BUTTON, [=](wxCommandEvent&) { chosen(name, state); });
    // The button's own handling of the mouse must go on, or its command never fires.
    auto onMouse = [=](wxMouseEvent& event) {
        event.Skip();
        SafetyNet::safetyNet(frame, [&] { mouseSymbol(event, name, chosen, state); });
    };
    button->Bind(wxEVT_LEFT_UP, onMouse);
    button->Bind(wxEVT_RIGHT_UP, onMouse);
    button->SetToolTip(label);
    button->SetBackgroundColour(*wxWHITE);
    // Native buttons do not reliably let a paint handler draw on them; a picture they do show.
    SafetyNet::safetyNet(frame, [&] {
        button->SetBitmap(symbolBitmap(symbol));
        button->SetBitmapPosition(wxTOP);
    });
    return button;
}

// Measures on a 1 by 1 probe, then draws into a bitmap of the size found. Both DCs need the same
// font, or the measured text would not match the drawn text.
wxBitmap symbolBitmap(const Palette::Symbol& symbol) {
    wxBitmap probe(1, 1);
    wxMemoryDC probeDC(probe);
    probeDC.SetFont(*wxNORMAL_FONT);
    Bounds b = pictureBounds(symbol, probeDC);
    probeDC.SelectObject(wxNullBitmap);
    const int w = pictureSize(b.right - b.left);
    const int h = pictureSize(b.bottom - b.top);
    wxBitmap picture(w, h);
    wxMemoryDC dc(picture);
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Moves the middle of the bounds to the middle of the bitmap. With left -10 and right 20 the
    // width is 36 and the origin 18 - 5 = 13, so the drawing runs from 3 to 33, three pixels from
    // either edge.
    dc.SetDeviceOrigin(w / 2 - (b.left + b.right) / 2, h / 2 - (b.top + b.bottom) / 2);
    {
        Shape::Painter painter(dc);
        Shape::logicalDraw(kButtonPPI, painter, {0.0, 0.0}, symbol.description.shape);
        Ports::drawPorts(kButtonPPI, painter, {0.0, 0.0}, symbol.description.ports);
    }
    // wx wants a bitmap deselected from its memory DC before it is used elsewhere; the block above
    // ends the painter's life first.
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void mouseSymbol(wxMouseEvent& event, const std::string& name, const SymbolChosen& chosen,
                 const State::State& state) {
    auto* button = dynamic_cast<wxWindow*>(event.GetEventObject());
    // A pressed button can hold the mouse capture, so the release may arrive with a position
    // outside it; such a release does nothing. If the event's object is no window, this test is
    // skipped.
    if (button && !wxRect(button->GetClientSize()).Contains(event.GetPosition())) return;
    if (event.GetEventType() == wxEVT_LEFT_UP)
        chosen(name, state);
    else if (event.GetEventType() == wxEVT_RIGHT_UP)
        removeSymbolUI(name, state);
}

std::vector<PopupItem> symbolPopupItems(const std::string& name, const State::State& state) {
    // An empty list makes popupItems show no menu at all.
    if (name == SpecialSymbols::interfaceSymbol().name) return {};
    return {{"Remove symbol", [=] { removeSymbol(name, state); }}};
}

void removeSymbolUI(const std::string& name, const State::State& state) {
    popupItems(State::getNetworkFrame(state), symbolPopupItems(name, state));
}

namespace {

std::string occurrences(const std::string& name, const INChecks::ErrorMap& undefined) {
    std::string text = "Symbol \"" + Common::shownText(name) +
                       "\" can't be deleted because there are the following occurrences of it "
                       "in the IN system:\n";
    for (const auto& [loc, errors] : undefined) text += INChecks::show(loc) + "\n";
    return text;
}

}  // namespace

void removeSymbol(const std::string& name, const State::State& state) {
    wxFrame* frame = State::getNetworkFrame(state);
    if (name == SpecialSymbols::interfaceSymbol().name) {
        wxMessageDialog(frame, "Interface symbol is a special one that can't be deleted.",
                        "Deletion forbidden", wxOK | wxICON_EXCLAMATION)
            .ShowModal();
        return;
    }
    auto handle = State::getDocument(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    Palette::Palette reduced = Palette::deleteShape(name, Document::getPalette(doc));
    // Checks the document against the names that would remain. If two symbols share the name, one
    // of them is left, its agents stay defined and the removal may go on.
    INChecks::ErrorMap undefined = INChecks::undefinedAgents(Palette::shapesNames(reduced), doc);
    if (!undefined.empty()) {
        wxMessageDialog(frame, CommonIO::shown(occurrences(name, undefined)), "Deletion forbidden",
                        wxOK | wxICON_ERROR)
            .ShowModal();
        return;
    }
    wxMessageDialog ask(frame,
                        wxString::FromUTF8("Symbol \"" + Common::shownText(name) +
                                           "\" can be safely removed.\nAre you sure you want to "
                                           "delete it?"),
                        "Symbol deletion", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Any answer but Yes leaves the document as it was; so far only the copy in reduced lacks the
    // symbol.
    if (ask.ShowModal() != wxID_YES) return;
    PersistentDocument::updateDocument(
        "Symbol " + name + " removed",
        [&](const Document::Document& d) { return Document::setPalette(reduced, d); }, handle);
    // The removal may come from a button of the panel, whose handler is still running.
    State::getPalettePanel(state)->CallAfter([state] { buildVisiblePalette(state); });
}

}  // namespace CommonUI
