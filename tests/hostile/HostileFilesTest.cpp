// Every file of the hostile corpus (tests/data/hostile) opened in the real main window, as File >
// Open and the palette panel's Open do, then painted with every label and info off and on: the
// editor opens or refuses each one as the corpus list says, shows at most its one error box and
// never crashes. ./test.sh also runs this test built with AddressSanitizer and
// UndefinedBehaviorSanitizer, one file per process (tests/hostile/run-sanitized).
#include <wx/msgdlg.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommonUIDocument.h"
#include "CommonUIPaletteFile.h"
#include "Editor.h"
#include "INRules.h"
#include "StateUtil.h"

namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(RAVELLES_TEST_DATA) / "hostile";

// One line of the corpus list: the file, whether the editor opens it, and why its run is
// expected to fail for now (empty when it is not).
struct Entry {
    std::string file;
    bool opens = false;
    std::string expectedToFail;
};

// The corpus list, EXPECTED: "name opens|refused [expected-to-fail reason...]", and "# ..." for
// comments.
std::vector<Entry> corpus() {
    std::vector<Entry> entries;
    std::ifstream list(kCorpus / "EXPECTED");
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string file, outcome, mark;
        if (!(words >> file) || file.front() == '#') continue;
        words >> outcome >> mark;
        Entry entry{file, outcome == "opens", {}};
        if (mark == "expected-to-fail") std::getline(words >> std::ws, entry.expectedToFail);
        entries.push_back(entry);
    }
    return entries;
}

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.file;
}

bool isPalette(const std::string& file) {
    return fs::path(file).extension() == ".Ravellepalette";
}

// Answers every modal dialog as a user who wants the file would (Yes to loading a palette
// anyway, OK to an error) and keeps the titles of the error boxes.
class AnyDialog : public wxModalDialogHook {
  public:
    AnyDialog() { Register(); }
    ~AnyDialog() override { Unregister(); }
    std::vector<std::string> errors;

  protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) {
            ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle().utf8_string() << "\"";
            return wxID_CANCEL;
        }
        if (box->GetMessageDialogStyle() & wxYES_NO) return wxID_YES;
        errors.push_back(box->GetCaption().utf8_string());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Paints the three canvases and the palette panel, for the main net and each rule.
void paintAll(const uitest::Editor& editor) {
    auto paint = [&] {
        StateUtil::repaintAll(editor.state);
        uitest::repaintNow(editor.frame);
    };
    paint();
    for (const std::string& rule : INRules::rulesNames(Document::getRules(editor.document()))) {
        State::setActiveRule(rule, editor.state);
        paint();
    }
}

class HostileFiles : public testing::TestWithParam<Entry> {};

TEST_P(HostileFiles, OpenAsTheListSaysAndPaintWithLabelsOffAndOn) {
    const Entry& entry = GetParam();
    // Such a file may hang or abort the run; the sanitized run of run-sanitized asks for it.
    if (!entry.expectedToFail.empty() && !std::getenv("RAVELLES_HOSTILE_EXPECTED_FAILURES"))
        GTEST_SKIP() << "expected to fail: " << entry.expectedToFail;
    const std::string path = (kCorpus / entry.file).string();
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    uitest::Editor editor;
    const Document::Document before = editor.document();
    const InfoKind::Infos infos = InfoKind::programInfos();
    {
        AnyDialog dialogs;
        if (isPalette(entry.file))
            CommonUI::openPaletteFile(infos, path, editor.state, editor.frame);
        else
            CommonUI::openNetworkFile(infos, path, editor.state, editor.frame);
        const std::string title = isPalette(entry.file) ? "Open shape palette" : "Open network";
        if (entry.opens) {
            EXPECT_EQ(dialogs.errors, std::vector<std::string>{}) << entry.file;
            EXPECT_NE(editor.document(), before) << entry.file;
        } else {
            EXPECT_EQ(dialogs.errors, std::vector<std::string>{title}) << entry.file;
            EXPECT_EQ(editor.document(), before) << entry.file;
        }
    }
    uitest::NoDialogExpected noDialog;
    using DisplayOptions::What;
    for (auto options :
         {DisplayOptions::standard(),
          DisplayOptions::DP{{What::NodeLabel, What::NodeInfo, What::EdgeLabel, What::EdgeInfo}}}) {
        State::setDisplayOptions(options, editor.state);
        paintAll(editor);
    }
}

// Test names made of the file names' letters and digits.
std::string nameOf(const testing::TestParamInfo<Entry>& info) {
    std::string name = info.param.file;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileFiles, testing::ValuesIn(corpus()), nameOf);

// The list and the folder agree, so that no file is left out of the run.
TEST(HostileCorpus, EveryFileIsListedOnce) {
    std::vector<std::string> listed, present;
    for (const Entry& e : corpus()) listed.push_back(e.file);
    for (const auto& f : fs::directory_iterator(kCorpus)) {
        const std::string ext = f.path().extension().string();
        if (ext == ".Ravelles" || ext == ".Ravellepalette")
            present.push_back(f.path().filename().string());
    }
    std::sort(listed.begin(), listed.end());
    std::sort(present.begin(), present.end());
    EXPECT_EQ(listed, present);
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
}

}  // namespace
