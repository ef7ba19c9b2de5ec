/*
 * Runs the compile action from dialogs to finished document. compileUI collects and checks the
 * input, and compileIntoDocument wraps the real work in compileSteps so that exceptions end in a
 * log entry and an error box. The template must be opened before the document is read, and the
 * document is replaced only after compilation has returned.
 */
#include "Functional/UI.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "Common.h"
#include "CommonIOUI.h"
#include "CommonUIDocument.h"
#include "CommonUIPalette.h"
#include "CommonUIRulesTree.h"
#include "Functional/CompileChoices.h"
#include "Functional/Compiler.h"
#include "Functional/NamesDialog.h"
#include "Functional/TermDialog.h"
#include "StateUtil.h"

namespace Functional::UI {

namespace {

void showError(wxFrame* frame, const std::string& title, const std::string& message) {
    CommonIO::messageBox(frame, title, message, wxOK | wxICON_ERROR);
}

void compileSteps(const InfoKind::Infos& infos, const State::State& state, wxFrame* frame,
                  Language::CallBy strategy, const Language::FuncLang& term,
                  const Language::IterNames& names) {
    // An unreadable template is reported here and the current document is compiled instead.
    CommonUI::openNetworkFile(infos, templateFileName(strategy), state, frame);
    // Fetched after the template has been opened, so that the compiler gets the template's
    // contents when the opening worked.
    const PersistentDocument::PersistentDocument handle = State::getDocument(state);
    const Document::Document current = PersistentDocument::getDocument(handle);
    // The lambda limits the busy cursor to the compilation: it is gone before the window is
    // refreshed, and also when compile throws.
    Document::Document compiled = [&] {
        wxBusyCursor busy;
        wxLogMessage("COMPILING...");
        Document::Document done = Compiler::compile(
            infos.globalInfo, infos.blankNode, infos.blankEdge, strategy, term, names, current);
        wxLogMessage("END COMPILATION SUCCESSFULLY");
        return done;
    }();
    // An exception from compile skips this line, which is why a failed run leaves the opened
    // document as it was.
    PersistentDocument::resetDocument(generatedFileName(strategy), std::move(compiled), handle);
    CommonUI::applyCanvasSize(state);
    CommonUI::buildVisiblePalette(state);
    CommonUI::reAddRules2Tree(infos, state);
    StateUtil::repaintAll(state);
}

}  // namespace

void compileIntoDocument(const InfoKind::Infos& infos, const State::State& state, wxFrame* frame,
                         Language::CallBy strategy, const Language::FuncLang& term,
                         const Language::IterNames& names) {
    // The text is copied out of the handler, because the exception object may be gone by the time
    // the box is shown.
    std::string failure;
    try {
        compileSteps(infos, state, frame, strategy, term, names);
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    wxLogMessage("END COMPILATION BADLY");
    showError(frame, "Compilation failed...", failure);
}

void compileUI(const InfoKind::Infos& infos, const State::State& state) {
    CommonUI::closeDocAndThen(state, [&] {
        wxFrame* frame = State::getNetworkFrame(state);
        const std::optional<TermAnswer> answer = termDialog(frame);
        // Cancelling this dialog, or the one for names below, ends the action before any template
        // is opened.
        if (!answer) return;
        const auto& [term, strategy] = *answer;
        // A free variable would have no port to be joined to, so it is reported to the user here
        // instead of surfacing as an internal error in the translation.
        const Language::NameList free = Language::freeVars(term);
        if (!free.empty()) {
            showError(frame, "Free variables",
                      "Only closed terms are allowed and this one have the following free "
                      "vars:\n" +
                          Common::commasAnd(free));
            return;
        }
        // The translation looks up a symbol name for each iterator in the term, so the names must
        // be settled before compiling.
        const std::optional<Language::IterNames> names =
            iteratorNamesDialog(frame, Language::listIteratorSymbols(term));
        if (!names) return;
        compileIntoDocument(infos, state, frame, strategy, term, *names);
    });
}

}  // namespace Functional::UI
