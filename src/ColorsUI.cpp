/*
 * Supplies colours as wxColour values.
 */
#include "ColorsUI.h"

#include <wx/settings.h>

namespace Colors {

wxColour wxcolor(const Colour& c) {
    // Clamping comes before the casts, which would wrap 256 to 0 instead of stopping at 255.
    Colour d = clampForDrawing(c);
    return wxColour(static_cast<unsigned char>(d.red), static_cast<unsigned char>(d.green),
                    static_cast<unsigned char>(d.blue));
}

wxColour systemGrey() {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
}

}  // namespace Colors
