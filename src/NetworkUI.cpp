#include "NetworkUI.h"

#include <wx/frame.h>

namespace NetworkUI {

void create() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ravelles - untitled", wxPoint(200, 20));
    frame->SetClientSize(900, 600);
    frame->Show();
}

}  // namespace NetworkUI
