// The window's implementations of the document store's hooks: the texts and enabled states of
// the Undo, Redo and Save menu items, the main frame's title, the question whether to save a
// modified document and the file dialog that asks where to save. The leading arguments are the
// window objects; bound to them, each matches its hook in PersistentDocument::PD.
#pragma once

#include <wx/frame.h>
#include <wx/menuitem.h>

#include <optional>
#include <string>
#include <vector>

#include "Constants.h"

namespace PDDefaults {

// "Undo ", the label and "\tCtrl+Z"; enabled as given.
void defaultUpdateUndo(wxMenuItem* item, bool enabled, const std::string& message);
// "Redo ", the label and "\tCtrl+Y"; enabled as given.
void defaultUpdateRedo(wxMenuItem* item, bool enabled, const std::string& message);
void defaultUpdateSave(wxMenuItem* item, bool enabled);
// The application name, " - ", the file name or "untitled", and " (modified)" when dirty.
void defaultUpdateTitlebar(wxFrame* frame, const std::string& appName,
                           const std::optional<std::string>& fileName, bool dirty);
// The title bar text that defaultUpdateTitlebar sets.
std::string titleText(const std::string& appName, const std::optional<std::string>& fileName,
                      bool dirty);

// Modal "Do you want to save the changes?" titled appName: Save (the default) gives true,
// Don't Save false, Cancel and the close box nothing.
std::optional<bool> defaultSaveChangesDialog(wxWindow* frame, const std::string& appName);
// The modal codes of its three buttons.
inline constexpr int kSaveAnswer = wxID_YES;
inline constexpr int kDontSaveAnswer = wxID_NO;

// The file save dialog "Save file" with an overwrite prompt, the filters and the current name
// proposed; the chosen path, or nothing when cancelled. The working directory stays.
std::optional<std::string> defaultSaveAsDialog(wxWindow* frame,
                                               const std::vector<Constants::FileFilter>& filters,
                                               const std::optional<std::string>& current);
// The same with another message, starting in the folder when one is given.
std::optional<std::string> saveFileDialog(wxWindow* frame, const std::string& message,
                                          const std::vector<Constants::FileFilter>& filters,
                                          const std::optional<std::string>& current,
                                          const std::optional<std::string>& folder = std::nullopt);
// "Open File" over the filters: the chosen path, or nothing when cancelled. The working
// directory stays.
std::optional<std::string> openFileDialog(wxWindow* frame,
                                          const std::vector<Constants::FileFilter>& filters);
// The toolkit's wildcard text of the filters: "description|pattern;pattern|...".
std::string wildcard(const std::vector<Constants::FileFilter>& filters);

}  // namespace PDDefaults
