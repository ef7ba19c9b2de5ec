// The handlers that the canvas dispatch calls for each kind of mouse event and for each key it
// knows: they read the document and the active canvas afresh, convert the position in pixels
// to centimetres, and run the editing operation or open the popup menu that the event asks for.
#pragma once

#include <wx/frame.h>

#include "GUIEvents.h"
#include "InfoKind.h"
#include "Math.h"
#include "State.h"

namespace GUIEvents {

// The position in canvas pixels as a click point in centimetres, at the screen's resolution.
Point clickPoint(const Math::IntPoint& pixels);

// A plain left press (left true) or a right press, of any modifiers.
void mouseDown(const InfoKind::Infos& infos, bool left, const Math::IntPoint& pixels,
               wxFrame* frame, const State::State& state);
void leftMouseDownWithShift(const InfoKind::Infos& infos, const Math::IntPoint& pixels,
                            const State::State& state);
void leftMouseDownWithMeta(const Math::IntPoint& pixels, const State::State& state);
// Nothing unless a drag is in progress; a release always ends it.
void leftMouseUp(const Math::IntPoint& pixels, const State::State& state);
void leftMouseDrag(const Math::IntPoint& pixels, const State::State& state);

void f2Key(wxFrame* frame, const State::State& state);
void pressRKey(wxFrame* frame, const State::State& state);
void pressIKey(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state);
void upKey(const State::State& state);
void downKey(const State::State& state);
void backspaceKey(const State::State& state);
void deleteKey(const State::State& state);

}  // namespace GUIEvents
