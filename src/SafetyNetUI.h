// The toolkit side of the safety net: runs a user action, reports any failure on standard
// output and in a modal "Exception" box, and lets the program go on. No exception may cross
// into the toolkit's event loop: handlers run through safetyNet or guarded, and SafeApp catches
// whatever a handler lets escape all the same.
#pragma once

#include <wx/app.h>
#include <wx/window.h>

#include <exception>
#include <functional>
#include <utility>

#include "SafetyNet.h"

namespace SafetyNet {

// Writes the failure's line to standard output and shows the "Exception" box owned by parent.
void handler(wxWindow* parent, std::exception_ptr failure);

// Runs the action; any failure at all is reported through handler, and then it returns normally.
void safetyNet(wxWindow* parent, const std::function<void()>& action);

// An event handler for Bind that runs f inside the safety net with parent.
template <class Event, class F>
auto guarded(wxWindow* parent, F f) {
    return
        [parent, f = std::move(f)](Event& event) mutable { safetyNet(parent, [&] { f(event); }); };
}

// An application whose event handlers never let an exception reach the event loop: a failure
// that escapes a handler is reported like one inside the safety net, owned by the handler's
// top-level window.
class SafeApp : public wxApp {
  public:
    void CallEventHandler(wxEvtHandler* target, wxEventFunctor& functor,
                          wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;
};

}  // namespace SafetyNet
