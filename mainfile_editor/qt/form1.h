// Form1, the main file editor's only window: the current file box with its
// Change button, Make Preset, the two Add buttons and the Header frame. Each
// click hands the boxes' texts to MainFileEditor and shows what comes back.
#pragma once

#include <QWidget>
#include <array>

#include "mainfile_editor/form1_logic.h"
#include "mainfile_editor/qt/qt_editor_screen.h"

class QLineEdit;
class QPushButton;

namespace morvane::mainfile_editor::qt {

class MainFileEditorWindow : public QWidget {
  public:
    explicit MainFileEditorWindow(QWidget* parent = nullptr);

    // Puts `name` into the current file box and presses its Change button,
    // as a file named on the command line asks.
    void ChangeToFile(const QString& name);

    const MainFileEditor& Logic() const { return logic_; }

  private:
    void BuildTopControls();
    void BuildHeaderFrame();
    void SetTabOrder();
    void ConnectButtons();
    void ShowHeader(const std::optional<HeaderValues>& values);
    HeaderValues TypedHeader() const;

    QtMainFileEditorScreen screen_{this};
    MainFileEditor logic_{screen_};
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    std::array<QLineEdit*, kHeaderFields.size()> header_boxes_{};
    // The bytes last shown in the header boxes: a box the author has not
    // changed is written back as these bytes, not converted again, so that
    // a quest in a legacy code page keeps its names byte for byte.
    HeaderValues shown_header_;
};

}  // namespace morvane::mainfile_editor::qt
