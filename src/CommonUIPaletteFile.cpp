/*
 * Moves palettes between the document and text files. Opening runs from the file dialog to
 * openPaletteFile, where reading, parsing and the question about lost names all come before the
 * first change, so a failure or a No leaves the document, the current symbol and the panel as they
 * were.
 */
#include "CommonUIPaletteFile.h"

#include <wx/msgdlg.h>

#include <optional>

#include "Common.h"
#include "CommonIOUI.h"
#include "CommonUIPalette.h"
#include "PDDefaults.h"
#include "PaletteFile.h"

namespace CommonUI {

namespace {

// The palette of the file, or nothing after the error has been shown.
std::optional<Palette::Palette> readPalette(const std::string& path, wxFrame* frame) {
    std::string reason;
    // Only these two kinds of error end in the dialog below; others pass to the caller.
    try {
        return PaletteFile::fromFileText(path, CommonIO::strictReadFile(path));
    } catch (const Common::IOError& e) {
        reason = e.what();
    } catch (const Common::UserError& e) {
        reason = e.what();
    }
    CommonIO::showOpenFailure(frame, "Open shape palette", path, reason);
    return std::nullopt;
}

bool loadAnyway(wxFrame* frame) {
    wxMessageDialog ask(frame,
                        "The old palette has names that are not defined in the one that you "
                        "intend to load.\nThis can make the system inconsistent.\n\nDo you want "
                        "to load the new palette anyway ?",
                        "Conflict with palettes", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return ask.ShowModal() == wxID_YES;
}

}  // namespace

void savePalette(const InfoKind::Infos&, wxFrame* frame, const State::State& state) {
    Document::Document doc = PersistentDocument::getDocument(State::getDocument(state));
    std::optional<std::string> path =
        PDDefaults::defaultSaveAsDialog(frame, Constants::paletteExtensions(), std::nullopt);
    if (!path) return;
    CommonIO::safeWriteFile(frame, *path, Palette::show(Document::getPalette(doc)));
}

void openPalette(const InfoKind::Infos& infos, wxFrame* frame, const State::State& state) {
    if (const auto path = PDDefaults::openFileDialog(frame, Constants::paletteExtensions()))
        openPaletteFile(infos, *path, state, frame);
}

void openPaletteFile(const InfoKind::Infos&, const std::string& path, const State::State& state,
                     wxFrame* frame) {
    std::optional<Palette::Palette> palette = readPalette(path, frame);
    if (!palette) return;
    auto handle = State::getDocument(state);
    Document::Document doc = PersistentDocument::getDocument(handle);
    // The question comes only when a name would be lost: going from A, B to A, B, C installs at
    // once, going from A, B to A asks first.
    if (!PaletteFile::keepsNames(Document::getPalette(doc), *palette) && !loadAnyway(frame)) return;
    PersistentDocument::updateDocument(
        "change palette",
        [&](const Document::Document& d) { return Document::setPalette(*palette, d); }, handle);
    // front() needs a palette with at least one symbol. The former current symbol may not exist in
    // the new palette, so the first one takes its place. The rebuild that follows is immediate, so
    // this function must not run inside a palette button's handler.
    State::setCurrentShape(Palette::shapes(*palette).front().name, state);
    buildVisiblePalette(state);
}

}  // namespace CommonUI
