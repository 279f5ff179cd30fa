// The location editor's message boxes and clipboard, on a Qt screen.
#pragma once

#include "location_editor/editor_screen.h"

class QWidget;

namespace morvane::location_editor::qt {

class QtLocationEditorScreen : public LocationEditorScreen {
  public:
    // Message boxes are shown over `parent`.
    explicit QtLocationEditorScreen(QWidget* parent) : parent_(parent) {}

    void ShowMessage(const std::string& text, const std::string& title, bool warning) override;
    void PutOnClipboard(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace morvane::location_editor::qt
