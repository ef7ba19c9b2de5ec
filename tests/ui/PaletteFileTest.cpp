// Palette files: saving the document's palette, opening one (good, empty, malformed, missing,
// unstorable, conflicting) and what each leaves in the document and the panel.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommonUIPalette.h"
#include "CommonUIPaletteFile.h"
#include "Editor.h"
#include "SpecialSymbols.h"

namespace fs = std::filesystem;

namespace {

using uitest::text;

// Both the name and the displayed text come from the first argument, while the second renames only
// the first port. The other port is fixed as "q", so passing "q" here would give the symbol two
// ports of one name.
Palette::Symbol standard(const std::string& name, const std::string& port = "p") {
    return {name,
            {Shape::Shape{Shape::TextInEllipse{Shape::defaultShapeStyle(), name}},
             {{port, {0.0, -0.5}}, {"q", {0.0, 0.5}}},
             std::nullopt}};
}

// The process id in the directory name keeps test programs that run side by side apart. The
// directory is made on every call, so this works again after a test has removed it; the file
// itself is not created. Tests clean up by removing the parent of one such path, which takes
// everything written in that directory with it.
std::string tempPath(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("ravelles-palette-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return (dir / name).string();
}

// Binary mode keeps line breaks exactly as given. The stream is a temporary that closes at the end
// of the statement, so the content is on disk before the caller opens the file.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Reads the bytes unchanged for an exact comparison. A missing file gives an empty string, just as
// an empty file does, so existence has to be checked separately.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts a starting palette in place without adding to the history or marking the document dirty, so
// that the tests can count undo steps from zero. The panel does not follow the document by itself
// here and is rebuilt explicitly.
void usePalette(uitest::Editor& editor, const Palette::Palette& palette) {
    PersistentDocument::superficialUpdateDocument(
        [&](const Document::Document& d) { return Document::setPalette(palette, d); },
        editor.store());
    CommonUI::buildVisiblePalette(editor.state);
}

// The cast skips children that are not buttons, such as the static box around them. Labels come in
// the order of the children, which is compared with the order of the palette.
std::vector<std::string> buttonLabels(const State::State& state) {
    std::vector<std::string> labels;
    for (wxWindow* child : State::getPalettePanel(state)->GetChildren())
        if (auto* b = dynamic_cast<wxButton*>(child)) labels.push_back(text(b->GetLabel()));
    return labels;
}

std::size_t undoSteps(const uitest::Editor& editor) {
    return PersistentDocument::getRecord(editor.store()).history.size();
}

// Skips the file dialog and starts with a known path. Message dialogs can still come up, so a
// caller that expects one wraps this call in wxTEST_DIALOG.
void open(uitest::Editor& editor, const std::string& path) {
    CommonUI::openPaletteFile({}, path, editor.state, editor.frame);
}

// Saves through the real command and answers its file dialog from the callback. The dialog's
// properties are checked there because it exists only during the call. A dialog that never comes,
// or a second one, fails the test.
void save(uitest::Editor& editor, const std::string& path) {
    wxTEST_DIALOG(CommonUI::savePalette({}, editor.frame, editor.state),
                  uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(text(d->GetMessage()), "Save file");
                      EXPECT_EQ(text(d->GetWildcard()),
                                "Shape palettes (.Ravellepalette)|*.Ravellepalette");
                      EXPECT_EQ(text(d->GetFilename()), "");
                      EXPECT_TRUE(d->HasFlag(wxFD_SAVE));
                      EXPECT_TRUE(d->HasFlag(wxFD_OVERWRITE_PROMPT));
                      EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
                      d->SetPath(wxString::FromUTF8(path));
                      return wxID_OK;
                  }));
}

// Names that the written form has to escape or carry through intact: quotes, a backslash in a port
// name, a line break and bytes outside ASCII, placed between two special symbols. The palette is
// static, so the returned reference stays valid.
const Palette::Palette& tricky() {
    static const Palette::Palette p({SpecialSymbols::interfaceSymbol(),
                                     standard("say \"hi\"", "back\\slash"), standard("two\nlines"),
                                     standard("\xce\xbb\xc3\xa9"), SpecialSymbols::eraseSymbol()});
    return p;
}

}  // namespace

TEST(PaletteFiles, SavedPaletteReadsBackEqual) {
    uitest::Editor editor;
    usePalette(editor, tricky());
    const std::string path = tempPath("saved.Ravellepalette");
    save(editor, path);
    EXPECT_EQ(readFile(path), Palette::show(tricky()));  // no line break at the end
    // No file with the ".tmp" suffix may be left beside the saved one.
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // Saving a palette is not an edit: it adds no undo step and leaves the document unmodified.
    EXPECT_EQ(undoSteps(editor), 0u);
    EXPECT_FALSE(PersistentDocument::getRecord(editor.store()).dirty);

    // Opened again: no conflict, one undo step, the first symbol current, the same buttons.
    uitest::NoDialogExpected noDialog;
    // Starts from the last symbol, so that the later check for "interface" proves that opening
    // reset the choice to the first one.
    State::setCurrentShape("Erase", editor.state);
    open(editor, path);
    EXPECT_EQ(editor.document().docPalette, tricky());
    EXPECT_EQ(undoSteps(editor), 1u);
    EXPECT_EQ(PersistentDocument::getRecord(editor.store()).history.front().message,
              "change palette");
    EXPECT_TRUE(PersistentDocument::getRecord(editor.store()).dirty);
    EXPECT_EQ(State::getCurrentShape(editor.state), "interface");
    EXPECT_EQ(buttonLabels(editor.state), Palette::shapesNames(tricky()));
    fs::remove_all(fs::path(path).parent_path());
}

// The dialog is given a usable path although it is cancelled, so code that looked at the path and
// ignored the answer would write the file and fail here.
TEST(PaletteFiles, CancellingTheSaveWritesNothing) {
    uitest::Editor editor;
    const std::string path = tempPath("cancelled.Ravellepalette");
    wxTEST_DIALOG(CommonUI::savePalette({}, editor.frame, editor.state),
                  uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      d->SetPath(wxString::FromUTF8(path));
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(fs::exists(path));
}

TEST(PaletteFiles, OpeningAGoodFileReplacesOnlyThePalette) {
    uitest::Editor editor;
    // The added rule makes the document differ from a new one and accounts for the first undo
    // step. If opening a palette lost the rule, the comparison of whole documents below would
    // fail.
    uitest::click(uitest::findButton(editor.frame, "Add new rule"));
    const Palette::Palette next({SpecialSymbols::interfaceSymbol(), standard("a")});
    const std::string path = tempPath("good.Ravellepalette");
    // Text after the palette and a line break is ignored by the reader, so this still counts as a
    // good file.
    writeFile(path, Palette::show(next) + "\nwhatever follows");
    const auto before = editor.document();
    wxTEST_DIALOG(CommonUI::openPalette({}, editor.frame, editor.state),
                  uitest::ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(text(d->GetMessage()), "Open File");
                      EXPECT_EQ(text(d->GetWildcard()),
                                "Shape palettes (.Ravellepalette)|*.Ravellepalette");
                      EXPECT_TRUE(d->HasFlag(wxFD_OPEN));
                      EXPECT_FALSE(d->HasFlag(wxFD_CHANGE_DIR));
                      d->SetPath(wxString::FromUTF8(path));
                      return wxID_OK;
                  }));
    // Built from the document as it was before opening, with only the palette exchanged, so
    // equality covers everything else too.
    Document::Document expected = Document::setPalette(next, before);
    EXPECT_EQ(editor.document(), expected);
    EXPECT_EQ(buttonLabels(editor.state), (std::vector<std::string>{"interface", "a"}));
    // One step from the new rule and one from opening the palette.
    EXPECT_EQ(undoSteps(editor), 2u);
    fs::remove_all(fs::path(path).parent_path());
}

TEST(PaletteFiles, UnusableFilesChangeNothingAndSayWhy) {
    uitest::Editor editor;
    usePalette(editor, Palette::Palette({SpecialSymbols::interfaceSymbol(), standard("a")}));
    // The second symbol is current, so a failed opening that reset the choice to the first would
    // be noticed.
    State::setCurrentShape("a", editor.state);
    // Used only to find the directory to remove at the end; the loop builds its own paths.
    const std::string missing = tempPath("missing.Ravellepalette");
    struct Case {
        std::string name;
        std::optional<std::string> content;  // none: no file
        std::string reasonStart;             // empty: the system's description of a missing file
    };
    // The palette is written in valid form, so parsing succeeds and the refusal comes from the
    // control character in the last name. The old names are all present, which keeps the conflict
    // question out of this case.
    const std::string unstorable = Palette::show(
        Palette::Palette({SpecialSymbols::interfaceSymbol(), standard("a"), standard("bell\x07")}));
    const std::vector<Case> cases = {
        {"zero.Ravellepalette", "", "user error (Cannot parse shape palette file: "},
        {"empty.Ravellepalette", "Palette []", "user error (Shape palette file holds no symbol: "},
        {"bad.Ravellepalette", "Palette [(\"a\",", "user error (Cannot parse shape palette file: "},
        {"stored.Ravellepalette", unstorable,
         "user error (Shape palette file holds a name or text that cannot be stored: "},
        {"missing.Ravellepalette", std::nullopt, ""}};
    // The cases share one editor. Each relies on the one before it having changed nothing, which
    // the checks at the end of the loop body confirm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        if (c.content) writeFile(path, *c.content);
        const auto before = editor.document();
        const std::string reason =
            c.content ? c.reasonStart : path + ": open: does not exist (No such file or directory)";
        wxTEST_DIALOG(
            open(editor, path), uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                EXPECT_EQ(text(d->GetTitle()), "Open shape palette");
                EXPECT_TRUE(d->GetMessageDialogStyle() & wxICON_ERROR);
                const std::string head =
                    "Error while opening '" + path + "'. \n\nReason: " + reason;
                const std::string message = text(d->GetMessage());
                // Only the start is compared, because the rest of the reason depends on the case.
                EXPECT_EQ(message.substr(0, head.size()), head);
                // The reason names the file too.
                EXPECT_NE(message.find(path, head.size() - reason.size()), std::string::npos);
                EXPECT_EQ(message.back(), ')');
                return wxID_OK;
            }));
        EXPECT_EQ(editor.document(), before);
        EXPECT_EQ(undoSteps(editor), 0u);
        EXPECT_EQ(State::getCurrentShape(editor.state), "a");
        EXPECT_EQ(buttonLabels(editor.state), (std::vector<std::string>{"interface", "a"}));
    }
    fs::remove_all(fs::path(missing).parent_path());
}

TEST(PaletteFiles, APaletteWithoutAnOldNameAsksFirst) {
    uitest::Editor editor;
    usePalette(editor, Palette::Palette({SpecialSymbols::interfaceSymbol(), standard("a")}));
    // "a" is in the old palette but not in this one, and that alone raises the question, although
    // no agent uses "a".
    const Palette::Palette next({SpecialSymbols::interfaceSymbol(), standard("b")});
    const std::string path = tempPath("other.Ravellepalette");
    writeFile(path, Palette::show(next));
    const std::string question =
        "The old palette has names that are not defined in the one that you intend to "
        "load.\nThis can make the system inconsistent.\n\nDo you want to load the new palette "
        "anyway ?";
    const auto before = editor.document();
    // "No" is the preselected button and must leave document, history and panel as they were.
    wxTEST_DIALOG(open(editor, path),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* d) {
                      EXPECT_EQ(text(d->GetTitle()), "Conflict with palettes");
                      EXPECT_EQ(text(d->GetMessage()), question);
                      EXPECT_TRUE(d->GetMessageDialogStyle() & wxNO_DEFAULT);
                      return wxID_NO;
                  }));
    EXPECT_EQ(editor.document(), before);
    EXPECT_EQ(undoSteps(editor), 0u);
    // The same file is opened again, now with "Yes": the conflict is a warning that can be
    // overridden, not a refusal.
    wxTEST_DIALOG(open(editor, path),
                  uitest::ExpectMessage(wxID_YES, "Conflict with palettes", question));
    EXPECT_EQ(editor.document().docPalette, next);
    EXPECT_EQ(buttonLabels(editor.state), (std::vector<std::string>{"interface", "b"}));
    EXPECT_EQ(undoSteps(editor), 1u);
    fs::remove_all(fs::path(path).parent_path());
}
