/*
 * Draws a canvas and turns its raw wx mouse and key events into editing actions. Painting reads
 * the document and display options from the state each time and passes the resulting view to the
 * drawing code. Input is first reduced to a kind of mouse event or a key code and then handed to
 * one GUIEvents function; what none of them takes is skipped back to wx.
 */
#include "CommonUICanvas.h"

#include <exception>

#include "GUIEventsUI.h"
#include "NetworkView.h"
#include "SafetyNet.h"

namespace CommonUI {

void paintHandler(const InfoKind::Infos& infos, const State::State& state, wxDC& dc,
                  const Document::ActiveCanvas& canvas, NetworkView::PaintCache* cache) {
    // The reads from the state stand inside the try as well, so that a failure there is also drawn
    // and does not escape into the wx event loop.
    try {
        Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
        DisplayOptions::DP options = State::getDisplayOptions(state);
        NetworkView::CanvasView view = NetworkView::canvasView(doc, canvas);
        NetworkView::drawCanvas(infos.node, infos.edge, view.net, doc.docPalette, view.selection,
                                view.mapping, dc, options, cache);
    } catch (...) {
        NetworkView::drawFailure(dc, SafetyNet::failureText(std::current_exception()));
    }
}

namespace {

GUIEvents::MouseKind kindOf(const wxMouseEvent& event) {
    if (event.LeftDown()) return GUIEvents::MouseKind::LeftDown;
    if (event.LeftUp()) return GUIEvents::MouseKind::LeftUp;
    if (event.RightDown()) return GUIEvents::MouseKind::RightDown;
    // Dragging is true for motion with any button held, so LeftIsDown rules out a drag with the
    // right button alone. Double clicks, plain motion and the wheel end as Other.
    if (event.Dragging() && event.LeftIsDown()) return GUIEvents::MouseKind::LeftDrag;
    return GUIEvents::MouseKind::Other;
}

}  // namespace

void mouseEvent(const InfoKind::Infos& infos, wxMouseEvent& event, wxFrame* frame,
                const State::State& state) {
    // The canvas under the hand takes the keys, so that its key dispatch sees them.
    if (event.ButtonDown())
        if (auto* canvas = wxDynamicCast(event.GetEventObject(), wxWindow)) canvas->SetFocus();
    const Math::IntPoint at{event.GetX(), event.GetY()};
    using GUIEvents::MouseAction;
    switch (GUIEvents::mouseAction(kindOf(event), event.ShiftDown(), event.ControlDown(),
                                   event.MetaDown())) {
        case MouseAction::Click:
            // mouseDown serves both buttons: true here, false for RightClick.
            return GUIEvents::mouseDown(infos, true, at, frame, state);
        case MouseAction::ShiftClick:
            return GUIEvents::leftMouseDownWithShift(infos, at, state);
        case MouseAction::MetaClick:
            return GUIEvents::leftMouseDownWithMeta(at, state);
        case MouseAction::Release:
            return GUIEvents::leftMouseUp(at, state);
        case MouseAction::Drag:
            return GUIEvents::leftMouseDrag(at, state);
        case MouseAction::RightClick:
            return GUIEvents::mouseDown(infos, false, at, frame, state);
        case MouseAction::Ignore:
            break;
    }
    // Reached only for Ignore. The other actions return above without Skip, so wx takes their
    // events as handled.
    event.Skip();
}

// Only the key code counts, never the modifiers: Ctrl+Delete deletes, and Ctrl+R arrives as a
// control character that nothing handles.
void keyboardEvent(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state,
                   wxKeyEvent& event) {
    // The lower-case letters fit character events (wxEVT_CHAR); wxEVT_KEY_DOWN would report 'R'
    // for the same key. Shift+R arrives as 'R' too and falls to the default.
    switch (event.GetKeyCode()) {
        case WXK_F2:
            return GUIEvents::f2Key(frame, state);
        case 'r':
            return GUIEvents::pressRKey(frame, state);
        case 'i':
            return GUIEvents::pressIKey(infos, frame, state);
        case WXK_UP:
            return GUIEvents::upKey(state);
        case WXK_DOWN:
            return GUIEvents::downKey(state);
        case WXK_BACK:
            return GUIEvents::backspaceKey(state);
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            return GUIEvents::deleteKey(state);
        default:
            event.Skip();
    }
}

}  // namespace CommonUI
