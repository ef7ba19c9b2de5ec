/*
 * Derives a display name from the document's file name and refreshes the canvases after a change.
 */
#include "StateUtil.h"

#include "CanvasArea.h"
#include "Common.h"

namespace StateUtil {

std::string getNetworkName(const State::State& state) {
    auto name = PersistentDocument::getFileName(State::getDocument(state));
    return name ? Common::removeExtension(*name) : "Untitled";
}

void repaintAll(const State::State& state) {
    // Fitting comes first, so the repaint that follows uses the new scroll area.
    CommonUI::fitScrollArea(state);
    wxWindow* canvases[] = {State::getCanvas(state), State::getLHSCanvas(state),
                            State::getRHSCanvas(state)};
    for (wxWindow* canvas : canvases) canvas->Refresh(false);
}

}  // namespace StateUtil
