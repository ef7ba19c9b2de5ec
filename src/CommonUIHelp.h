// The Help menu's two windows: the help frame that shows the page on how to use the editor,
// and the About box.
#pragma once

#include <wx/frame.h>
#include <wx/window.h>

#include <string>

namespace CommonUI {

// The page the help window shows, relative to the working directory.
inline constexpr const char* kHelpPage = "html/HowToUse.html";
inline constexpr const char* kHelpTitle = "Interaction Nets editor help";

// Opens one more help window on the page; it opens even when the page cannot be read. The
// window closes with the main frame, so that it never keeps the program running.
wxFrame* createHelpWindow(wxWindow* mainFrame);

// "About Ravelles" and its text, with the developer's name, address and web page of the build.
std::string aboutCaption();
std::string aboutMessage();
// Shows the About box modally over the parent.
void createAboutWindow(wxWindow* parent);

}  // namespace CommonUI
