// The screen's resolution, a frame's position and the safe write with its error dialog.
#include <wx/frame.h>

#include <filesystem>
#include <fstream>

#include "CommonIOUI.h"
#include "UiHarness.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory, removed with everything in it at the end of the test.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
        // current_test_info is null outside a running test, so a ScratchDir must be created inside
        // one.
        path = fs::temp_directory_path() /
               ("ravelles-ui-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left behind.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// Reads in binary mode so that line ends are compared as written. A missing file gives an empty
// string, just as an empty file does.
std::string contentOf(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool startsWith(const std::string& s, const std::string& prefix) {
    // When s is shorter than the prefix, compare works on the whole of s and the result is not 0,
    // so no length check is needed.
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    // The length test must come first: with a shorter s the unsigned subtraction would wrap around
    // and compare would throw.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TEST(ScreenPPI, IsPositive) {
    CommonIO::Size ppi = CommonIO::getScreenPPI();
    EXPECT_GT(ppi.w, 0);
    EXPECT_GT(ppi.h, 0);
}

TEST(FramePosition, NormalFrameIsOnlyRead) {
    // Created with new because Destroy deletes the frame later, from the event loop.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "f", wxPoint(120, 80), wxSize(200, 100));
    frame->Show();
    uitest::pump();
    // The expected position is read back from the frame, since a window manager may place it
    // somewhere other than the requested point.
    wxPoint expected = frame->GetPosition();
    EXPECT_EQ(CommonIO::safeGetPosition(*frame), (Math::IntPoint{expected.x, expected.y}));
    EXPECT_FALSE(frame->IsMaximized());
    frame->Destroy();
    uitest::pump();
}

// A frame that reports the state it is given (a virtual display has no window manager to
// maximize or minimize a real one) and counts the restores.
class StateFrame : public wxFrame {
  public:
    bool maximized = false, iconized = false;
    int restores = 0;
    StateFrame() : wxFrame(nullptr, wxID_ANY, "f", wxPoint(120, 80), wxSize(200, 100)) {}
    bool IsMaximized() const override { return maximized; }
    bool IsIconized() const override { return iconized; }
    void Restore() override {
        ++restores;
        // Both flags are cleared together, so one call is enough for a frame that is maximized and
        // minimized at once.
        maximized = iconized = false;
    }
};

TEST(FramePosition, MaximizedOrMinimizedFrameIsRestoredFirst) {
    const std::pair<bool, bool> states[] = {
        {false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [maximized, iconized] : states) {
        auto* frame = new StateFrame;
        frame->maximized = maximized;
        frame->iconized = iconized;
        wxPoint expected = frame->GetPosition();
        EXPECT_EQ(CommonIO::safeGetPosition(*frame), (Math::IntPoint{expected.x, expected.y}));
        // The condition groups as (maximized || iconized) ? 1 : 0. The state {true, true} expects
        // one restore, and {false, false} expects the frame to be left alone.
        EXPECT_EQ(frame->restores, maximized || iconized ? 1 : 0);
        EXPECT_FALSE(frame->maximized || frame->iconized);
        frame->Destroy();
    }
    uitest::pump();
}

TEST(SafeWriteFile, SuccessWritesTheFile) {
    ScratchDir dir;
    uitest::NoDialogExpected noDialog;
    // The three texts go to the same name in turn, so the second and third writes replace an
    // existing file. The empty text must leave an empty file.
    for (const std::string text : {"first", "", "second\nline\n"}) {
        EXPECT_TRUE(CommonIO::safeWriteFile(nullptr, dir / "doc.Ravelles", text));
        EXPECT_EQ(contentOf(dir / "doc.Ravelles"), text);
        // The text goes to a ".tmp" file first, which is then renamed; after a success that name
        // must be gone.
        EXPECT_FALSE(fs::exists(dir / "doc.Ravelles.tmp"));
    }
}

TEST(SafeWriteFile, AMissingFolderShowsMessageA) {
    ScratchDir dir;
    const std::string name = dir / "missing/doc.Ravelles";
    // Starts as true so that the false expected below must come from the call.
    bool result = true;
    wxTEST_DIALOG(
        result = CommonIO::safeWriteFile(nullptr, name, "text"),
        uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
            std::string message = box->GetMessage().utf8_string();
            EXPECT_EQ(box->GetCaption(), "Save failed");
            EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
            // The technical reason depends on the system, so the message is compared by its start
            // and its end only.
            EXPECT_TRUE(startsWith(message, "Saving " + name + " failed.\n\nTechnical reason: "))
                << message;
            EXPECT_TRUE(
                endsWith(message, "\n\nTip: do you have write permissions and enough disk space?"))
                << message;
            return wxID_OK;
        }));
    EXPECT_FALSE(result);
}

TEST(SafeWriteFile, AFailedRenameShowsMessageB) {
    ScratchDir dir;
    const std::string name = dir / "taken";
    // The ".tmp" file lies beside this folder and can be written, so the failure comes at the
    // rename and not at the write.
    fs::create_directories(fs::path(name) / "inside");  // a folder cannot be replaced by a file
    bool result = true;
    wxTEST_DIALOG(result = CommonIO::safeWriteFile(nullptr, name, "new text"),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                      std::string message = box->GetMessage().utf8_string();
                      EXPECT_EQ(box->GetCaption(), "Save failed");
                      EXPECT_TRUE(startsWith(message, "The file has been saved to \"" + name +
                                                          ".tmp\"\nbut renaming it to \"" + name +
                                                          "\" failed.\n\nTechnical reason: "))
                          << message;
                      return wxID_OK;
                  }));
    EXPECT_FALSE(result);
    // The text stays in the ".tmp" file that the message names, so the user can still recover it.
    EXPECT_EQ(contentOf(name + ".tmp"), "new text");
}
