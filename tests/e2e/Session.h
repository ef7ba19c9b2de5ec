// One run of the real editor: the program started as a process of its own in the project root,
// its main window found on the display, input sent to it from outside and the process always
// ended when the session ends.
#pragma once

#include <optional>
#include <string>

#include "Desktop.h"

namespace e2e {

// A point in the main window, counted from its top left corner.
struct Point {
    int x = 0, y = 0;
};

// Where the main window's controls lie. Fixed by the window's layout (splitter sashes, sizers)
// and the toolkit's theme; the canvases are measured from the screen once the window stands.
namespace layout {
inline constexpr Point createSymbol{85, 46};
// The palette buttons, two to a row, are found on the screen inside this area.
inline constexpr Rect paletteArea{5, 80, 200, 150};
inline constexpr Point addRule{104, 473};
inline constexpr Point ruleWizard{104, 512};
inline constexpr Rect rulesTree{5, 235, 200, 215};
inline constexpr Point treeRoot{55, 247};
inline constexpr Point firstRule{73, 268};
inline constexpr int treeRowHeight = 21;
inline constexpr Point copyNet{557, 134};
inline constexpr Point copyInterface{557, 173};
inline constexpr Point reduce{470, 461};
inline constexpr Point stop{470, 500};
inline constexpr Point strategyManual{222, 473};
inline constexpr Point strategyRandom{222, 495};
inline constexpr Point strategyWrinf{222, 517};
inline constexpr Point stepsOne{369, 473};
inline constexpr Point stepsMany{369, 495};
// The symbol dialog, counted from its top left corner.
inline constexpr Point symbolNameField{240, 83};
inline constexpr Point shownNameField{240, 115};
inline constexpr Point portsField{240, 170};
inline constexpr Point symbolTest{160, 236};
inline constexpr Point symbolOk{176, 330};
inline constexpr Point symbolCancel{266, 330};
// The save question "Do you want to save the changes?", titled with the tool's name.
inline constexpr Point dontSave{60, 56};
inline constexpr Point save{207, 56};
inline constexpr Point saveCancel{300, 56};
// A point well inside each canvas, where measuring starts.
inline constexpr Point insideLhs{360, 150};
inline constexpr Point insideRhs{750, 150};
inline constexpr Point insideNet{500, 350};
}  // namespace layout

// The menus: their titles in the menu bar and their items once a menu is open.
namespace menu {
inline constexpr Point file{18, 12};
inline constexpr Point newDocument{52, 36};
inline constexpr Point open{52, 62};
inline constexpr Point save{52, 87};
inline constexpr Point saveAs{52, 112};
inline constexpr Point pageSetup{52, 138};
inline constexpr Point print{52, 163};
inline constexpr Point printPreview{52, 188};
inline constexpr Point exit{52, 214};
inline constexpr Point edit{59, 12};
inline constexpr Point undo{87, 37};
inline constexpr Point redo{87, 62};
inline constexpr Point view{103, 12};
inline constexpr Point nodeLabel{135, 37};
inline constexpr Point operations{155, 12};
inline constexpr Point textualDescription{220, 37};
inline constexpr Point checks{318, 12};
inline constexpr Point checkBadPorts{370, 37};
inline constexpr Point validInSystem{370, 62};
inline constexpr Point checkManagementAgents{370, 87};
inline constexpr Point multipleChecks{370, 113};
inline constexpr Point checksOverFiles{370, 138};
inline constexpr Point help{372, 12};
inline constexpr Point howToUse{410, 37};
inline constexpr Point about{410, 62};
}  // namespace menu

enum class Canvas { Net, Lhs, Rhs };

// The project root, the working directory of every run (help page, examples).
std::string projectRoot();
// A fresh directory for one test's files.
std::string scratchDirectory();
// The whole text of a file; empty when it cannot be read.
std::string fileText(const std::string& path);

class Editor {
  public:
    // Starts the editor and waits for its main window "Ravelles - untitled".
    explicit Editor(Desktop& desktop);
    // Ends the process if it still runs.
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    bool started() const { return frame_.id != 0; }
    int pid() const { return pid_; }
    Desktop& desktop() const { return desktop_; }
    const Window& frame() const { return frame_; }
    std::string title() const;
    bool waitTitle(const std::string& expected, Millis timeout = kPatience) const;
    // What the program wrote to standard output so far.
    std::string output() const;
    // What it wrote to standard error so far.
    std::string errors() const;
    bool running();
    // Waits for the process to end by itself; its exit status, or nothing in time.
    std::optional<int> waitExit(Millis timeout = kPatience);

    bool focus() const { return desktop_.focus(frame_); }
    void click(Point p, const std::vector<std::string>& modifiers = {}, int button = 1) const;
    // A canvas point in pixels from the visible canvas's top left corner.
    void clickCanvas(Canvas c, Point p, const std::vector<std::string>& modifiers = {},
                     int button = 1) const;
    Rect canvas(Canvas c) const;
    Rect screenRect(const Rect& frameRelative) const;
    Picture grabFrame() const { return desktop_.grab(frame_.rect); }
    // What a canvas shows, without the strips at its right and bottom edges where the
    // toolkit's scroll bars come and go.
    Picture settledCanvas(Canvas c) const { return desktop_.settled(drawingArea(c)); }
    Rect drawingArea(Canvas c) const;
    bool canvasChanges(Canvas c, const std::function<void()>& action) const;

    Window waitDialog(const std::string& title, Millis timeout = kPatience) const;
    bool waitDialogGone(const std::string& title, Millis timeout = kPatience) const;
    // Clicks a point of a dialog, counted from its top left corner.
    void clickIn(const Window& dialog, Point p, int button = 1) const;
    // Waits for the dialog, clicks the point of it and waits until it has gone; false when it
    // did not come or did not go.
    bool answer(const std::string& title, Point button, Millis timeout = kPatience) const;
    // The same with keys, such as "Return" for a message box's default button and "Escape"
    // for its Cancel.
    bool answer(const std::string& title, const std::string& keys,
                Millis timeout = kPatience) const;
    // Replaces the text of the field at `p` of a dialog.
    void fillField(const Window& dialog, Point p, const std::string& text) const;

    // Opens the menu with that title and picks the item.
    void pick(Point title, Point item) const;
    // Answers a file dialog of that title with a full path; false when it did not come or
    // did not go.
    bool chooseFile(const std::string& title, const std::string& path) const;
    // What File > Save as... does, up to the saved file, when the system passes the check.
    bool saveAs(const std::string& path) const;

    // Defines a standard symbol through "Create new symbol"; false when the dialog did not
    // close after Ok.
    bool createSymbol(const std::string& name, const std::string& shown, const std::string& ports,
                      const std::string& galleryPicture = {});
    // The palette buttons on the screen, in palette order (0 is the interface symbol).
    std::vector<Rect> paletteButtons() const;
    void chooseSymbol(int index) const;

    // Saves a picture of the main window into the gallery when RAVELLES_GALLERY names its
    // directory (relative to the project root).
    void gallery(const Window& w, const std::string& name) const;

  private:
    // Waits until the window of that title has gone or stands while the editor sleeps; true
    // when it stands.
    bool standsIdle(const std::string& title) const;

    Desktop& desktop_;
    int pid_ = 0;
    std::string dir_;
    Window frame_;
    Rect canvases_[3];
};

// Pixels of the area that are not the background colour white.
int inkIn(const Picture& p);
// Pixels of exactly that colour.
int pixelsOf(const Picture& p, Rgb colour);
// The largest white area around a point: a canvas's visible part.
Rect whiteAround(const Picture& p, int x, int y);
// The white areas of at least that many pixels, row by row and left to right.
std::vector<Rect> whiteAreas(const Picture& p, int minimumPixels);

}  // namespace e2e
