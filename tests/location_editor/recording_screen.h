// An EditorScreen that records what the location editor shows and copies.
#pragma once

#include <string>
#include <vector>

#include "location_editor/editor_screen.h"

namespace morvane::test_support {

struct ShownMessage {
    std::string text;
    std::string title;
    bool warning;
};

class RecordingScreen : public location_editor::LocationEditorScreen {
  public:
    void ShowMessage(const std::string& text, const std::string& title, bool warning) override {
        messages.push_back({text, title, warning});
    }
    void PutOnClipboard(const std::string& text) override { clipboard.push_back(text); }

    std::vector<ShownMessage> messages;
    // Every text put on the clipboard, oldest first.
    std::vector<std::string> clipboard;
};

}  // namespace morvane::test_support
