// The form of the location the cursor is in, beside its text: the title,
// the eight exits (offering the quest's locations by number and title) and
// the texts and actions with their conditions. The form and the text are
// one: the form shows the text as the quest reads it now, and each change
// in the form is written into the text as one undo step.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "studio/quest_outline_view.h"
#include "studio/structure_edits.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStringListModel;
class QTableWidget;

namespace morvane::studio::qt {

class LocationForm : public QWidget {
    Q_OBJECT

  public:
    explicit LocationForm(QWidget* parent = nullptr);

    // Shows `location` (UTF-8 texts), or an empty form; `places` are offered
    // for the exits. Left alone while the author types into the form.
    void Show(const std::optional<LocationModel>& location, const OutlineView& places);
    const std::optional<LocationModel>& Shown() const { return shown_; }
    // The location as the form holds it now.
    std::optional<LocationModel> Edited() const;

  signals:
    // The author changed a field: `edited` is to be written into the text.
    void locationEdited(const morvane::studio::LocationModel& edited);

  private:
    void Changed();

    QLabel* caption_;
    QLineEdit* title_;
    std::vector<QComboBox*> exits_;
    QStringListModel* places_ = nullptr;  // the rows every exit box offers
    QTableWidget* texts_;
    QTableWidget* actions_;
    std::optional<LocationModel> shown_;
    bool filling_ = false;
};

}  // namespace morvane::studio::qt
