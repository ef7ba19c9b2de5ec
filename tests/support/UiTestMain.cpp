// Starts the toolkit once for the whole test process, then runs the tests inside it.
#include <wx/app.h>
#include <wx/image.h>

#include <cstring>

#include "SafetyNetUI.h"
#include "UiHarness.h"

namespace {

// The same guard against escaping exceptions as the program has.
class TestApp : public SafetyNet::SafeApp {
public:
    bool OnInit() override { return true; }
};

// Toolkit asserts fail the running test instead of opening a dialog.
void assertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assert in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

}  // namespace

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    testing::InitGoogleTest(&argc, argv);
    if (listing) return RUN_ALL_TESTS();

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxSetAssertHandler(assertToFailure);
    wxInitAllImageHandlers();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
