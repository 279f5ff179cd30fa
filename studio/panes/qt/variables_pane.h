// The Variables pane: every variable of the game in progress with its value
// now, editable while playing, and the backpack.
#pragma once

#include <QWidget>

namespace morvane::studio::panes {

class QuestSource;

namespace qt {

class PlayPane;

// Object and accessible name "Variables".
class VariablesPane : public QWidget {
    Q_OBJECT

  public:
    explicit VariablesPane(const QuestSource& quest, QWidget* parent = nullptr);

    // Shows and edits the game of `play` (redrawn at each gameChanged).
    void AttachPlay(PlayPane* play);

  public slots:
    void questEdited();
    void questSaved();
    // Redraws from the game in progress.
    void refresh();

  signals:
    void openLocation(int number);
    void openFileLine(QString path, int line);
};

}  // namespace qt
}  // namespace morvane::studio::panes
