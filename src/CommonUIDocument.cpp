/*
 * Replaces, saves and closes the document and then brings the rest of the interface in step with
 * it. Opening or starting a document first asks whether the present one may be closed, then puts
 * the new one into the state, and only then refreshes rules, tree and palette, which work from the
 * state; the repaint comes last. The same refresh repairs an active rule, canvas or selection that
 * names a rule the document does not have.
 */
#include "CommonUIDocument.h"

#include <wx/msgdlg.h>

#include <algorithm>

#include "CanvasArea.h"
#include "Common.h"
#include "CommonIOUI.h"
#include "CommonUIPalette.h"
#include "CommonUIRules.h"
#include "CommonUIRulesTree.h"
#include "Constants.h"
#include "DocumentFile.h"
#include "PDDefaults.h"
#include "RuleCommands.h"
#include "SafetyNetUI.h"
#include "StateUtil.h"

namespace CommonUI {

namespace {

using CommonIO::wx;

Document::Document currentDocument(const State::State& state) {
    return PersistentDocument::getDocument(State::getDocument(state));
}

// Of several items of the chosen name, the first is selected, or the last for the last rule.
void fillTree(wxTreeCtrl* tree, const std::vector<std::string>& names,
              const std::optional<std::string>& chosen, RuleAfterRefill choice) {
    const wxTreeItemId root = tree->GetRootItem();
    tree->DeleteChildren(root);
    wxTreeItemId toSelect;
    for (const std::string& name : names) {
        wxTreeItemId item = appendRuleItem(tree, root, name);
        // With the names a, b, a and a chosen, the first match blocks later ones and item 0 is
        // selected; for Last each match replaces the one before, giving item 2. Without a chosen
        // name nothing matches and nothing is selected.
        if ((!toSelect.IsOk() || choice == RuleAfterRefill::Last) && chosen == name)
            toSelect = item;
    }
    // The selection event makes the rule active; it comes before SelectItem returns.
    if (toSelect.IsOk()) tree->SelectItem(toSelect);
}

Document::Document readDocument(const std::string& path) {
    DocumentFile::Read read = DocumentFile::fromString(CommonIO::strictReadFile(path));
    // A file that reads well but does not parse is reported as an IOError, so that the one catch
    // in openNetworkFile covers it.
    if (!read.ok()) throw Common::IOError("user error (" + read.error + ")");
    return std::move(*read.document);
}

}  // namespace

bool saveToDisk(const InfoKind::Infos&, wxWindow* parent, const std::string& path,
                const Document::Document& doc) {
    // The text is made in full before the disk is touched, so a refused document leaves an
    // existing file as it was.
    DocumentFile::Written written = DocumentFile::toString(doc);
    if (!written.ok()) {
        CommonIO::messageBox(parent, std::string(CommonIO::kSaveFailedTitle), written.refusal,
                             wxOK | wxICON_ERROR);
        return false;
    }
    return CommonIO::safeWriteFile(parent, path, *written.text);
}

void closeDocAndThen(const State::State& state, const std::function<void()>& action) {
    // If closing is not okay, action is simply not run, and the caller is not told.
    if (PersistentDocument::isClosingOkay(State::getDocument(state))) action();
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
    // Once forced, a waiting close stays forced: a user's close stores false, a later one that can
    // not be vetoed stores true, and another click on the close box keeps it true.
    const bool forced = !event.CanVeto() || State::getCloseAfterReduction(state).value_or(false);
    State::setCloseAfterReduction(forced, state);
    if (event.CanVeto()) event.Veto();
    // True tells the caller that the close has been dealt with here and must not go on to the
    // usual exit.
    return true;
}

void newItem(const InfoKind::Infos& infos, const State::State& state) {
    closeDocAndThen(state, [&] {
        // The new document has no path yet. It must be in place before rulesInStep, which reads
        // the rule names back from the state.
        PersistentDocument::resetDocument(
            std::nullopt, Document::empty(infos.globalInfo, infos.blankNode, infos.blankEdge),
            State::getDocument(state));
        initializeRules(infos, state);
        rulesInStep(infos, state);
        setInterfacePalette(infos, state);
        StateUtil::repaintAll(state);
    });
}

void openItem(const InfoKind::Infos& infos, wxWindow* parent, const State::State& state) {
    if (const auto path = PDDefaults::openFileDialog(parent, Constants::extensions()))
        openNetworkFile(infos, *path, state, parent);
}

void openNetworkFile(const InfoKind::Infos& infos, const std::string& path,
                     const State::State& state, wxWindow* parent) {
    closeDocAndThen(state, [&] {
        try {
            // The file is read and parsed before the reset, so a failure leaves the present
            // document and its panels untouched. Without a parent the failure passes silently;
            // errors other than IOError go on to the caller.
            Document::Document doc = readDocument(path);
            PersistentDocument::resetDocument(path, std::move(doc), State::getDocument(state));
        } catch (const Common::IOError& failure) {
            if (parent) CommonIO::showOpenFailure(parent, "Open network", path, failure.what());
            return;
        }
        applyCanvasSize(state);
        sidePanelsInStep(infos, state, RuleAfterRefill::Last);
        StateUtil::repaintAll(state);
    });
}

void applyCanvasSize(const State::State& state) {
    setScrollBase(Network::getCanvasSize(Document::getNetwork(currentDocument(state))), state);
}

std::optional<std::string> ruleAfterRefill(RuleAfterRefill choice,
                                           const std::optional<std::string>& active,
                                           const std::vector<std::string>& names) {
    // With the names a, b, c and b active, Last gives c and the other choice keeps b; if the
    // active rule is gone, the first name, a, takes over.
    if (names.empty()) return std::nullopt;
    if (choice == RuleAfterRefill::Last) return names.back();
    if (active && std::find(names.begin(), names.end(), *active) != names.end()) return active;
    return names.front();
}

void rulesInStep(const InfoKind::Infos&, const State::State& state, RuleAfterRefill choice) {
    // This copy serves the whole function: the update below changes only the selection, so the
    // rule names taken from it stay right.
    const Document::Document doc = currentDocument(state);
    const std::vector<std::string> names = INRules::rulesNames(Document::getRules(doc));
    const std::optional<std::string> kept =
        ruleAfterRefill(choice, State::findActiveRule(state), names);
    if (kept)
        State::setActiveRule(*kept, state);
    else
        State::clearActiveRule(state);
    // A canvas of a rule that is gone can not stay active, so the net's own canvas takes its
    // place.
    if (RuleCommands::namesMissingRule(State::getActiveCanvas(state), doc))
        State::setActiveCanvas(Document::Net{}, state);
    if (auto on = Document::selectionCanvas(Document::getSelection(doc));
        on && RuleCommands::namesMissingRule(*on, doc))
        PersistentDocument::superficialUpdateDocument(
            [](const Document::Document& d) {
                return Document::setSelection(Document::NoSelection{}, d);
            },
            State::getDocument(state));
    // Last, because selecting the item fires its event at once, and the handler must find the
    // active canvas and the selection already repaired.
    fillTree(State::getTree(state), names, kept, choice);
}

void sidePanelsInStep(const InfoKind::Infos& infos, const State::State& state,
                      RuleAfterRefill choice) {
    rulesInStep(infos, state, choice);
    buildVisiblePalette(state);
}

void safeAndClear(wxWindow* frame, wxTextCtrl* text, const std::function<void()>& action) {
    SafetyNet::safetyNet(frame, [&] {
        // Cleared before the action runs, so that what the action writes stays and a failure does
        // not leave old text behind.
        text->Clear();
        action();
    });
}

}  // namespace CommonUI
