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

bool deferCloseDuringReduction(const State::State& state, wxCloseEvent& event) {
    if (!State::getReducing(state)) return false;
    State::stopReduction(state);
    const bool forced = !event.CanVeto() || State::getCloseAfterReduction(state).value_or(false);
    State::setCloseAfterReduction(forced, state);
    if (event.CanVeto()) event.Veto();
    return true;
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
