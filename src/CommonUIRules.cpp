#include "CommonUIRules.h"

#include <wx/msgdlg.h>

#include "Network.h"
#include "StateUtil.h"

namespace CommonUI {

void initializeRules(const InfoKind::Infos& infos, const State::State& state) {
    auto handle = State::getDocument(state);
    auto names = INRules::rulesNames(Document::getRules(PersistentDocument::getDocument(handle)));
    if (!names.empty()) {
        State::setActiveRule(names.front(), state);
        return;
    }
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& doc) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) {
                    return INRules::addNewEmptyRule("Rule 1", infos.globalInfo, infos.blankNode,
                                                    infos.blankEdge, rules);
                },
                doc);
        },
        handle);
    State::setActiveRule("Rule 1", state);
}

void lhs2rhsItem(bool whole, const State::State& state) {
    auto handle = State::getDocument(state);
    std::string name = State::getActiveRule(state);
    wxFrame* frame = State::getNetworkFrame(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    Network::Network rhs = Document::selectNetwork(doc, Document::RHS{name});
    if (!Network::isEmpty(rhs)) {
        wxMessageDialog ask(frame,
                            "The RHS side of the rule is not empty.\n"
                            "Copying the LHS will make you loosing it.\n"
                            "Do you want to proceed ?",
                            "Non empty RHS", wxOK | wxCANCEL | wxICON_EXCLAMATION);
        if (ask.ShowModal() != wxID_OK) return;
    }
    std::string label =
        (whole ? "copy of LHS to RHS on rule " : "copy of LHS interface to RHS on rule ") + name;
    auto copy = whole ? INRule::copyLHS2RHS : INRule::copyLHSInterface2RHS;
    PersistentDocument::updateDocument(
        label,
        [&](const Document::Document& d) {
            return Document::updateRules(
                [&](const INRules::INRules& rules) {
                    return INRules::updateRule(name, copy, rules);
                },
                d);
        },
        handle);
    StateUtil::repaintAll(state);
    State::setActiveCanvas(Document::RHS{name}, state);
}

}  // namespace CommonUI
