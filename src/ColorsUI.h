// The toolkit side of the colours: the conversion of a Colour into the toolkit's colour and the
// system colour of control faces.
#pragma once

#include <wx/colour.h>

#include "Colors.h"

namespace Colors {

// The toolkit colour of c, each component limited to 0..255 (the stored value is not changed).
wxColour wxcolor(const Colour& c);

// The system colour of three-dimensional control faces.
wxColour systemGrey();

}  // namespace Colors
