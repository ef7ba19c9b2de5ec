#include "CommonUIDocument.h"

#include "CommonIOUI.h"
#include "SafetyNetUI.h"

namespace CommonUI {

// The document file's text comes with its writer; until then nothing is written.
bool saveToDisk(const InfoKind::Infos&, wxWindow*, const std::string&, const Document::Document&) {
    return false;
}

void exit(const State::State& state, wxCloseEvent& event) {
    if (PersistentDocument::isClosingOkay(State::getDocument(state)))
        event.Skip();
    else if (event.CanVeto())
        event.Veto();
}

void applyCanvasSize(const State::State& state) {
    auto size = Network::getCanvasSize(
        Document::getNetwork(PersistentDocument::getDocument(State::getDocument(state))));
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    State::getCanvas(state)->SetVirtualSize(CommonIO::logicalToScreenX(ppi, size.first),
                                            CommonIO::logicalToScreenY(ppi, size.second));
}

void safeAndClear(wxWindow* frame, wxTextCtrl* text, const std::function<void()>& action) {
    SafetyNet::safetyNet(frame, [&] {
        text->Clear();
        action();
    });
}

}  // namespace CommonUI
