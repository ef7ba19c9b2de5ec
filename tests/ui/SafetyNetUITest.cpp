// The safety net: the line on standard output and the "Exception" box, for every kind of failure.
#include <wx/frame.h>

#include <stdexcept>

#include "Common.h"
#include "SafetyNetUI.h"
#include "UiHarness.h"

namespace {

// Builds the whole message of the box around the failure's text. The tests compare it in full, so
// a change of wording in the box has to be made here too.
std::string boxText(const std::string& failure) {
    return "An exception occurred; please report the following text exactly to the makers: \n\n" +
           failure + "\n\nPlease save the document under a different name and quit Ravelles.";
}

}  // namespace

// Pairs each kind of failure with the text it is reported as. An internal error is joined to
// "Network.getNode: ..." and a user error is wrapped as "user error (...)". An I/O error and a
// standard exception give their own text, and a thrown int, which carries none, becomes "unknown
// exception".
TEST(SafetyNetUI, EveryFailureIsReportedAndTheActionReturns) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { Common::internalError("Network", "getNode", "illegal node number"); },
         "Network.getNode: illegal node number"},
        {[] { throw Common::UserError("no such rule"); }, "user error (no such rule)"},
        {[] { throw Common::IOError("a.txt: open: No such file or directory"); },
         "a.txt: open: No such file or directory"},
        {[] { throw std::out_of_range("map::at"); }, "map::at"},
        {[] { throw 42; }, "unknown exception"},
    };
    for (const auto& [action, text] : cases) {
        // Only one capture of standard output can be open at a time, so every turn of the loop has
        // to close it with GetCapturedStdout.
        testing::internal::CaptureStdout();
        bool returned = false;
        // The outer parentheses keep the comma expression a single macro argument. The flag is set
        // only if safetyNet returns normally; an exception let through would skip it.
        wxTEST_DIALOG((SafetyNet::safetyNet(nullptr, action), returned = true),
                      uitest::ExpectMessage(wxID_OK, "Exception", boxText(text)));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "SafetyNet exception: " + text + "\n");
        EXPECT_TRUE(returned);
    }
}

TEST(SafetyNetUI, TheBoxIsAnErrorBoxOwnedByTheParent) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
    frame->Show();  // a hidden window owns no modal box
    testing::internal::CaptureStdout();
    // The checks run while the box is open: its parent is the frame passed in, and it offers OK
    // alone, as there is nothing to choose after a failure.
    wxTEST_DIALOG(SafetyNet::safetyNet(frame, [] { throw Common::RuntimeError("boom"); }),
                  uitest::ExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                      EXPECT_EQ(box->GetParent(), frame);
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxICON_ERROR);
                      EXPECT_TRUE(box->GetMessageDialogStyle() & wxOK);
                      EXPECT_FALSE(box->GetMessageDialogStyle() & wxCANCEL);
                      return wxID_OK;
                  }));
    // The text is of no interest here, but the capture has to be closed before another test can
    // open one.
    testing::internal::GetCapturedStdout();
    // Destroy only schedules the deletion of a top-level window; the pump after it lets that
    // happen within this test.
    frame->Destroy();
    uitest::pump();
}

// A successful action runs once and leaves no trace of the net: no box and nothing on standard
// output.
TEST(SafetyNetUI, ACompletedActionShowsNothing) {
    uitest::NoDialogExpected noDialog;
    testing::internal::CaptureStdout();
    int ran = 0;
    SafetyNet::safetyNet(nullptr, [&] { ++ran; });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ran, 1);
}

// The net reports but undoes nothing, so the value set before the throw stays. A first failure
// does not silence the next: both get a line and a box, in the order in which they happened.
TEST(SafetyNetUI, WhatTheActionDidStaysAndEachFailureIsReported) {
    int changed = 0;
    testing::internal::CaptureStdout();
    wxTEST_DIALOG((SafetyNet::safetyNet(nullptr,
                                        [&] {
                                            changed = 1;
                                            throw Common::RuntimeError("one");
                                        }),
                   SafetyNet::safetyNet(nullptr, [] { throw Common::RuntimeError("two"); })),
                  uitest::ExpectMessage(wxID_OK, "Exception", boxText("one")),
                  uitest::ExpectMessage(wxID_OK, "Exception", boxText("two")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SafetyNet exception: one\nSafetyNet exception: two\n");
    EXPECT_EQ(changed, 1);
}

// A handler that lets a failure escape, bound plainly or through guarded: the event returns to
// the toolkit normally and the failure is reported, owned by the handler's frame.
TEST(SafetyNetUI, NoExceptionLeavesAnEventHandler) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "frame");
    auto* plain = new wxButton(frame, wxID_ANY, "plain");
    auto* guarded = new wxButton(frame, wxID_ANY, "guarded");
    // This handler has no net of its own, so the exception leaves it and has to be caught further
    // out, before it reaches the toolkit.
    plain->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { throw 7; });
    frame->Show();
    guarded->Bind(wxEVT_BUTTON, SafetyNet::guarded<wxCommandEvent>(frame, [](wxCommandEvent&) {
                      throw Common::UserError("bad input");
                  }));
    auto ownedByFrame = [&](const std::string& text) {
        // The text is copied into the answer, because the answer runs when the box opens, after
        // ownedByFrame has returned.
        return uitest::ExpectDialog<wxMessageDialog>([&, text](wxMessageDialog* box) {
            EXPECT_EQ(box->GetParent(), frame);
            EXPECT_EQ(box->GetMessage().utf8_string(), boxText(text));
            return wxID_OK;
        });
    };
    testing::internal::CaptureStdout();
    // Both clicks are one macro argument, and the boxes are expected in the order of the clicks.
    // The second click also shows that events still work after the first failure.
    wxTEST_DIALOG((uitest::click(plain), uitest::click(guarded)), ownedByFrame("unknown exception"),
                  ownedByFrame("user error (bad input)"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "SafetyNet exception: unknown exception\n"
              "SafetyNet exception: user error (bad input)\n");
    frame->Destroy();
    uitest::pump();
}
