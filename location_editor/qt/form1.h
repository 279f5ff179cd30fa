// The location editor's main window "LOC Constructor": the location's
// number, title and eight exits, the buttons that open the text and action
// dialogs, and OK, which puts the location block on the clipboard.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "location_editor/location_editor.h"
#include "location_editor/qt/form2.h"
#include "location_editor/qt/form3.h"
#include "location_editor/qt/qt_editor_screen.h"

class QLineEdit;

namespace morvane::location_editor::qt {

class LocationEditorWindow : public QWidget {
    Q_OBJECT

  public:
    LocationEditorWindow();
    ~LocationEditorWindow() override;

  signals:
    // Quit was clicked or the window was closed: the program is to end now.
    void quitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildCompass();
    shared::LocationBoxes ReadBoxes() const;
    void FillZeroExits();
    void CopyBlock();
    void OpenTextDialog();
    void OpenActionDialog();

    QtLocationEditorScreen screen_;
    LocationEditor editor_;
    QLineEdit* txtNum_;
    QLineEdit* txtTitle_;
    // In the order of keys::kExitKeys: N, NW, W, SW, S, SE, E, NE.
    std::array<QLineEdit*, 8> exits_{};
    // Made on first opening, hidden between openings, dropped when closed
    // through the close control.
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
};

}  // namespace morvane::location_editor::qt
