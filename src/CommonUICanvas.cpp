#include "CommonUICanvas.h"

#include <exception>

#include "NetworkView.h"
#include "SafetyNet.h"

namespace CommonUI {

void paintHandler(const InfoKind::Infos& infos, const State::State& state, wxDC& dc,
                  const Document::ActiveCanvas& canvas, NetworkView::TextExtents* extents) {
    try {
        Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
        DisplayOptions::DP options = State::getDisplayOptions(state);
        NetworkView::CanvasView view = NetworkView::canvasView(doc, canvas);
        NetworkView::drawCanvas(infos.node, infos.edge, view.net, doc.docPalette, view.selection,
                                view.mapping, dc, options, extents);
    } catch (...) {
        NetworkView::drawFailure(dc, SafetyNet::failureText(std::current_exception()));
    }
}

// The editing dispatch is not in place yet: every event goes on to the toolkit.
void mouseEvent(const InfoKind::Infos&, wxMouseEvent& event, wxFrame*, const State::State&) {
    event.Skip();
}

void keyboardEvent(const InfoKind::Infos&, wxFrame*, const State::State&, wxKeyEvent& event) {
    event.Skip();
}

}  // namespace CommonUI
