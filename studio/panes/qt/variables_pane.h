// The Variables pane: every variable of the game in progress with its value
// now, editable while playing, and the backpack.
#pragma once

#include <QWidget>

class QTableWidget;
class QListWidget;
class QTableWidgetItem;

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Variables".
class VariablesPane : public QWidget {
    Q_OBJECT

  public:
    explicit VariablesPane(const QuestSource& quest, QWidget* parent = nullptr);

    // Shows and edits the game of `play` (redrawn at each gameChanged). A
    // changed value goes on as playFromHere at the place on show, so that
    // the replays after an edit keep it.
    void AttachPlay(PlayPane* play);

  public slots:
    void questEdited();
    void questSaved();
    // Redraws from the game in progress.
    void refresh();

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);

  private:
    // A value typed into the table: the game goes on from the place on show
    // with it (a play from here, so that replays keep it).
    void ValueEdited(QTableWidgetItem* item);

    PlayPane* play_ = nullptr;
    QTableWidget* table_;
    QListWidget* backpack_;
    bool filling_ = false;
};

}  // namespace qt
}  // namespace morvane::studio::panes
