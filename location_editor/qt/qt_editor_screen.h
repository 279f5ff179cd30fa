// The location editor's message boxes and clipboard, on a Qt screen.
#pragma once

#include "location_editor/editor_screen.h"

class QWidget;

namespace morvane::qt {

class QtEditorScreen : public EditorScreen {
  public:
    // Message boxes are shown over `parent`.
    explicit QtEditorScreen(QWidget* parent) : parent_(parent) {}

    void ShowMessage(const std::string& text, const std::string& title, bool warning) override;
    void PutOnClipboard(const std::string& text) override;

  private:
    QWidget* parent_;
};

}  // namespace morvane::qt
