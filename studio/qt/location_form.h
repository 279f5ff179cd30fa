// The form of the location the cursor is in, beside its text: the title,
// the eight exits (offering the quest's locations by number and title), the
// texts and the actions with their conditions, and under each action its
// steps with what each does in words. The form and the text are one: the
// form shows the text as the quest reads it now, and each change in the
// form (a field, or a step added, moved or deleted) is written into the
// text as one undo step.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "studio/quest_outline_view.h"
#include "studio/structure_edits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStringListModel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane::studio::qt {

class LocationForm : public QWidget {
    Q_OBJECT

  public:
    explicit LocationForm(QWidget* parent = nullptr);

    // Shows `location` (UTF-8 texts), or an empty form; `places` are offered
    // for the exits, and `meanings[a][s]` is what step s of action a does
    // (missing ones show nothing). Left alone while the author types into
    // one of its fields.
    void Show(const std::optional<LocationModel>& location, const OutlineView& places,
              const std::vector<std::vector<std::string>>& meanings = {});
    const std::optional<LocationModel>& Shown() const { return shown_; }
    // The location as the form holds it now.
    std::optional<LocationModel> Edited() const;
    // The step buttons' edits, on the action or step selected in the
    // Actions tree: false when nothing fit is selected.
    bool AddStepToSelected(const QString& step);
    bool MoveSelectedStep(int by);
    bool DeleteSelectedStep();
    // Selects step `step` (from 0; -1 for the action's own row) of action
    // `action` in the Actions tree.
    void SelectStep(int action, int step);

  signals:
    // The author changed a field: `edited` is to be written into the text.
    void locationEdited(const morvane::studio::LocationModel& edited);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Changed();
    void FillActions(const std::optional<LocationModel>& location,
                     const std::vector<std::vector<std::string>>& meanings);
    // The selected row as (action, step), step -1 for an action's own row.
    std::optional<std::pair<int, int>> Selected() const;
    // Applies `edit` to the form's location and sends it to the text,
    // selecting `then` once the form shows it again.
    bool EditSteps(const std::function<bool(LocationModel&)>& edit, std::pair<int, int> then);

    QLabel* caption_;
    QLineEdit* title_;
    std::vector<QComboBox*> exits_;
    QStringListModel* places_ = nullptr;  // the rows every exit box offers
    QTableWidget* texts_;
    QTreeWidget* actions_;
    QLabel* meaning_;  // of the selected step, whole
    QLineEdit* new_step_;
    std::optional<LocationModel> shown_;
    // The row to select when the form shows the location again.
    std::optional<std::pair<int, int>> select_;
    bool filling_ = false;
};

}  // namespace morvane::studio::qt
