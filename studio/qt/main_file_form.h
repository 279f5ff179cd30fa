// The form of the main file: the header's keys, the resource files it
// lists, and the variables with their starting values. A change is written into the main file's
// text as one undo step; a variable's new name goes through the language's rename, so every file
// that names it follows. Removing a variable is the window's to confirm: it knows where the quest
// still names it. Adding, renaming and removing a resource file go to the window too: they change
// the disk.
#pragma once

#include <QWidget>
#include <map>
#include <string>

#include "studio/quest_outline_view.h"

class QLineEdit;
class QListWidget;
class QTableWidget;

namespace morvane::studio::qt {

class MainFileForm : public QWidget {
    Q_OBJECT

  public:
    explicit MainFileForm(QWidget* parent = nullptr);

    // Shows the header's values (UTF-8, by key) and the variables.
    void Show(const std::map<std::string, std::string>& header, const OutlineView& quest);

  signals:
    void headerEdited(const QString& key, const QString& value);
    void startEdited(int variable, const QString& value);  // from 1
    void nameEdited(int variable, const QString& name);    // from 1
    void variableAdded(const QString& name, const QString& value);
    // The author asked to remove the variable of the selected row (the
    // button, or Delete on the table).
    void variableRemoved(int variable);  // from 1
    // The resource files' list: a new one asked for, one renamed in the
    // list (its row typed anew), one to remove (the button, or Delete).
    void resourceFileAdded();
    void resourceFileRenamed(int index, const QString& name);  // from 1
    void resourceFileRemoved(int index);                       // from 1

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void RemoveSelected();
    void RemoveSelectedResource();

    std::map<std::string, QLineEdit*> header_;
    QTableWidget* variables_;
    QListWidget* resources_;
    QLineEdit* new_name_;
    QLineEdit* new_value_;
    OutlineView shown_;
    bool filling_ = false;
};

}  // namespace morvane::studio::qt
