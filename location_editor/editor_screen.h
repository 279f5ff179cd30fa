// What the location editor needs from the screen: a message box and the
// clipboard. The Qt windows implement it for real; tests implement it with a
// recorder.
#pragma once

#include <string>

namespace morvane::location_editor {

class LocationEditorScreen {
  public:
    virtual ~LocationEditorScreen() = default;

    // Shows a modal message box with `text`, the title `title` and an OK
    // button, with a warning icon when `warning` is set. Returns when the
    // user has closed the box.
    virtual void ShowMessage(const std::string& text, const std::string& title, bool warning) = 0;

    // Replaces the content of the system clipboard with `text` (quest bytes)
    // as plain text.
    virtual void PutOnClipboard(const std::string& text) = 0;
};

}  // namespace morvane::location_editor
