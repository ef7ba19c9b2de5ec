// What the three canvases hand their events to: the paint handler, which draws the net a canvas
// names, and the mouse and key dispatch. The canvas has made itself the active canvas before a
// mouse or key event arrives here.
#pragma once

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/frame.h>

#include "Document.h"
#include "InfoKind.h"
#include "NetworkViewUI.h"
#include "State.h"

namespace CommonUI {

// Draws the net the canvas names (a rule side whose rule is gone draws as an empty net) with
// the document's selection when it lies on that canvas, the rule's mapping numbers and the
// display options. Never raises: a failure is shown on the canvas. A canvas keeps its text
// measures and layouts from paint to paint; a printout measures afresh.
void paintHandler(const InfoKind::Infos& infos, const State::State& state, wxDC& dc,
                  const Document::ActiveCanvas& canvas, NetworkView::PaintCache* cache = nullptr);

// The mouse dispatch, the event's position in unscrolled canvas pixels.
void mouseEvent(const InfoKind::Infos& infos, wxMouseEvent& event, wxFrame* frame,
                const State::State& state);
// The key dispatch; a key it does not handle goes back to the toolkit.
void keyboardEvent(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state,
                   wxKeyEvent& event);

}  // namespace CommonUI
