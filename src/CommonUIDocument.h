// The document commands of the main window that the window's set-up installs: the store's hook
// that writes a document, the core of the frame's close handler, fitting the main canvas to the
// net, and running a command over a cleared log.
#pragma once

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "Document.h"
#include "InfoKind.h"
#include "State.h"

namespace CommonUI {

// The store's saveToDisk hook: writes the document's text to the path through the safe write;
// true when written.
bool saveToDisk(const InfoKind::Infos& infos, wxWindow* parent, const std::string& path,
                const Document::Document& doc);

// Lets the close event go on (the frame closes) when the document may be discarded; otherwise
// the close is refused.
void exit(const State::State& state, wxCloseEvent& event);
// During a reduction run the close waits: the run is stopped after its current step and the
// reduction closes the frame once the run has returned, so the canvases stay while it uses
// them. True when the close was put off (and vetoed when it can be).
bool deferCloseDuringReduction(const State::State& state, wxCloseEvent& event);

// The main canvas's virtual size becomes the main net's canvas size in screen pixels.
void applyCanvasSize(const State::State& state);

// Inside the safety net of the frame: clears the text control, then runs the action.
void safeAndClear(wxWindow* frame, wxTextCtrl* text, const std::function<void()>& action);

}  // namespace CommonUI
