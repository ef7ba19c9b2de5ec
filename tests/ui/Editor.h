// The editor as the program starts it, for window tests: the application state and the main
// window built with the program's info types.
#pragma once

#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>

#include "InfoKind.h"
#include "NetworkUI.h"
#include "Operations.h"
#include "State.h"
#include "UiHarness.h"

namespace uitest {

struct Editor {
    State::State state = State::empty();
    wxFrame* frame = nullptr;

    explicit Editor(Operations::GraphOps ops = {}) {
        const InfoKind::Infos infos = InfoKind::programInfos();
        NetworkUI::create(infos.node, infos.edge, infos.global, state, infos.globalInfo,
                          infos.blankNode, infos.blankEdge, ops);
        frame = State::getNetworkFrame(state);
        pump();
    }
    // A test that closed the frame itself sets frame to null.
    ~Editor() {
        if (frame) frame->Destroy();
        pump();
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    PersistentDocument::PersistentDocument store() const { return State::getDocument(state); }
    Document::Document document() const { return PersistentDocument::getDocument(store()); }
    // The log pane: the one text that shows several lines and takes no typing.
    wxTextCtrl* logPane() const {
        return findWindow<wxTextCtrl>(
            frame, [](wxTextCtrl* t) { return t->IsMultiLine() && !t->IsEditable(); });
    }
    std::string log() const { return logPane()->GetValue().utf8_string(); }
};

}  // namespace uitest
