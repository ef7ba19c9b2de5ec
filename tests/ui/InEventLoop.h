// Runs steps inside a running event loop, one after the other with a pause between them. Real
// input from wxUIActionSimulator reaches the windows only while such a loop runs.
#pragma once

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

namespace uitest {

inline void inEventLoop(const std::vector<std::function<void()>>& steps, int pauseMs = 150) {
    wxEventLoop loop;
    wxTimer timer;
    std::size_t next = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (next == steps.size()) {
            loop.Exit();
            return;
        }
        steps[next++]();
        timer.StartOnce(pauseMs);
    });
    timer.StartOnce(pauseMs);
    loop.Run();
}

}  // namespace uitest
