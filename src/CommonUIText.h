// Writing into rich text controls: appending text in a colour, in red or in green, and inserting
// text at the caret. The multi-file check window and the term dialog write through these.
#pragma once

#include <wx/textctrl.h>

#include <string>

#include "Colors.h"

namespace CommonUI {

// Appends the text at the end of the control in the colour; the range starts at the end of the
// text before, whatever the insertion point, so a click in the control cannot colour old text.
void addTxtOfColor2TextCtrl(const Colors::Colour& colour, wxTextCtrl* control,
                            const std::string& text);
// The same in red (255, 0, 0) and in green (0, 255, 0).
void addError2TextCtrl(wxTextCtrl* control, const std::string& text);
void addGood2TextCtrl(wxTextCtrl* control, const std::string& text);

// Writes the text at the control's insertion point; the text around it stays.
void addTxtInPlace2TextCtrl(wxTextCtrl* control, const std::string& text);

}  // namespace CommonUI
