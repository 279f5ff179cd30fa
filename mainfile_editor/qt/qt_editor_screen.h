// The editor's message and input boxes as real modal Qt boxes over a window.
#pragma once

#include "mainfile_editor/editor_screen.h"

class QWidget;

namespace morvane::mainfile_editor::qt {

class QtMainFileEditorScreen : public MainFileEditorScreen {
  public:
    explicit QtMainFileEditorScreen(QWidget* parent) : parent_(parent) {}

    void ShowMessage(const std::string& text, const std::string& title) override;
    std::string AskText(const std::string& prompt, const std::string& title) override;
    bool AskYesNo(const std::string& question, const std::string& title) override;

  private:
    QWidget* parent_;
};

}  // namespace morvane::mainfile_editor::qt
