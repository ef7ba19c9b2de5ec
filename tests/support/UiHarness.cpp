/*
 * Drives queued events, idle handlers and paints by hand while a test holds control, and reads
 * windows back as pictures; repainting and saving both go through pump.
 */
#include "UiHarness.h"

#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>

namespace uitest {

void pump() {
    // At most 50 rounds, so an idle handler that keeps asking for more cannot hold the test here.
    for (int i = 0; i < 50; ++i) {
        wxTheApp->ProcessPendingEvents();
        if (!wxTheApp->Pending() && !wxTheApp->ProcessIdle()) break;
        while (wxTheApp->Pending()) wxTheApp->Dispatch();
    }
}

void settle() {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int i = 0; i < 20; ++i) {
        while (loop.Pending()) loop.Dispatch();
        wxMilliSleep(5);
    }
    pump();
}

void repaintNow(wxWindow* window) {
    window->Refresh();
    settle();
}

bool savePng(wxWindow* window, const std::string& path) {
    window->Update();
    pump();
    const wxSize size = window->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return false;
    wxClientDC source(window);
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, size.x, size.y, &source, 0, 0);
    // The bitmap must leave the memory context before it is converted, or its pixels may be
    // incomplete.
    target.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

wxButton* findButton(wxWindow* root, const std::string& label) {
    return findWindow<wxButton>(root,
                                [&](wxButton* b) { return b->GetLabel().utf8_string() == label; });
}

void click(wxButton* button) {
    // A command event climbs to parent windows, so handlers bound on the dialog run too, before
    // click returns.
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

}  // namespace uitest
