/*
 * Creates the main window and checks that it is a frame titled for an untitled, unmodified
 * document.
 */
#include <wx/frame.h>

#include "NetworkUI.h"
#include "UiHarness.h"

TEST(Startup, MainWindowHasTitle) {
    NetworkUI::create();
    uitest::pump();
    auto* frame = dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Ravelles - untitled");
    frame->Destroy();
    uitest::pump();
}
