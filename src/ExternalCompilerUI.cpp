#include "ExternalCompilerUI.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <iostream>

#include "CommonIOUI.h"
#include "CommonUIDocument.h"
#include "INChecks.h"
#include "INChecksUI.h"
#include "INTextual.h"
#include "SafetyNetUI.h"

namespace ExternalCompilerUI {

namespace {

using CommonIO::wx;

}  // namespace

std::string askCommand(wxWindow* parent) {
    wxTextEntryDialog ask(parent, wx(ExternalCompiler::commandPrompt()),
                          wx(ExternalCompiler::kCaption), wx(ExternalCompiler::kProposedCommand));
    if (ask.ShowModal() != wxID_OK) return {};
    return ask.GetValue().utf8_string();
}

void compileWithExternalCompiler(const InfoKind::Infos& infos, const Document::Document& doc,
                                 const State::State& state) {
    wxLogMessage("Compiling in ZAN");
    const auto fileName = PersistentDocument::getFileName(State::getDocument(state));
    wxWindow* frame = State::getNetworkFrame(state);
    const ExternalCompiler::Files files = ExternalCompiler::compilerFiles(fileName);
    // Formed before the file is touched, so that a failure leaves it as it was.
    const std::string text = INTextual::showRepresentation(
        INTextual::Representation::ZAN, INTextual::simplify(INTextual::doc2net(doc)));
    if (!CommonIO::safeWriteFile(frame, files.input, text)) return;
    const std::string answer = askCommand(frame);
    if (answer.empty()) return;
    const std::string command = ExternalCompiler::commandLine(files, answer);
    std::cout << command << '\n' << std::flush;
    const int code = ExternalCompiler::runThroughShell(command);
    if (code != 0) {
        CommonIO::messageBox(frame, std::string(ExternalCompiler::kCaption),
                             ExternalCompiler::failureMessage(code), wxOK | wxICON_ERROR);
        return;
    }
    SafetyNet::safetyNet(frame, [&] {
        CommonUI::openNetworkFile(infos, files.output, state, frame);
        INChecksUI::singleCheckOverIN(infos, INChecks::iNCheck(), state);
    });
}

}  // namespace ExternalCompilerUI
