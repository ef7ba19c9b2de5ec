// The toolkit-free part of the common services: the conversion between centimetres and screen
// pixels for a given resolution, the safe writing of a whole text file and the strict reading
// of one. The dialogs, the screen measurement and the frame position live in CommonIOUI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Math.h"

namespace CommonIO {

// Pixels per inch, horizontal (w) and vertical (h). A value of zero or less counts as 96.
struct Size {
    int w = 0;
    int h = 0;
    bool operator==(const Size&) const = default;
};

// The resolution with each axis of zero or less replaced by 96.
Size effectivePPI(const Size& ppi);

// The largest pixel coordinate or size that drawing hands to the toolkit. Far beyond any screen
// or page, yet small enough that sums and doubles of such values, a printer's user scale over
// them, and the fixed-point coordinates of cairo stay exact and in range.
inline constexpr int kPixelLimit = 1 << 24;

// Centimetres to pixels: (cm * ppi) / 2.54, truncated toward zero, then held within
// -kPixelLimit .. kPixelLimit (NaN gives 0), so that no value of a file overflows later.
int logicalToScreenX(const Size& ppi, double x);
int logicalToScreenY(const Size& ppi, double y);
Math::IntPoint logicalToScreenPoint(const Size& ppi, const Math::DoublePoint& p);
// Pixels to centimetres: pixels / (ppi / 2.54), not rounded.
double screenToLogicalX(const Size& ppi, int x);
double screenToLogicalY(const Size& ppi, int y);
Math::DoublePoint screenToLogicalPoint(const Size& ppi, const Math::IntPoint& p);

// The title of the dialog that reports a failed safe write.
inline constexpr std::string_view kSaveFailedTitle = "Save failed";

// Writes text to name + ".tmp" (created afresh, never through a link), flushes it to disk,
// renames it over name and syncs the folder, so that name holds either its old content or the
// whole new text, also after a power cut. A symbolic link at name is followed: the file it
// points to is replaced, in its own folder, and the link stays. A file that is replaced keeps
// its permission bits (and its owner and group where the system allows); a new file gets the
// usual ones. Gives nothing on success, or the text of the "Save failed" dialog: the message
// that names the file unquoted and ends with the tip when the temporary file could not be
// written (or the folder not synced), or the message that names both files quoted when the
// rename failed (the new text then stays in the temporary file).
std::optional<std::string> safeWrite(const std::string& name, std::string_view text);

// What a failed operation on a file says: the path, the operation, the kind of failure (such
// as "does not exist") and the system's own text in parentheses.
std::string describeFailure(const std::string& path, std::string_view operation, int error);

// The whole content of the file, read before returning; raises Common::IOError with the
// description of the failure.
std::string strictReadFile(const std::string& name);

// Runs the action for its effect only.
template <class F>
void ignoreResult(F&& action) {
    static_cast<void>(action());
}

}  // namespace CommonIO
