// The Outline: the quest's files, under each its locations (number and
// title, items marked), and the variables, with a filter box. Choosing a
// row asks for its place in the editor.
#pragma once

#include <QWidget>

#include "studio/quest_outline_view.h"

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace morvane::studio::qt {

class OutlinePanel : public QWidget {
    Q_OBJECT

  public:
    explicit OutlinePanel(QWidget* parent = nullptr);

    // Shows `view`; the tree is built again only when it changed, and only
    // the rows of the files that changed when the files and the variables
    // stayed.
    void Show(const OutlineView& view);
    QTreeWidget* Tree() const { return tree_; }
    QLineEdit* Filter() const { return filter_; }

    // Empties the filter box (another quest was opened).
    void ClearFilter();

  signals:
    // The file at `path`, at quest line `line` (from 1): a row activated
    // (Enter, double click) opens the place with the keyboard in it; a row
    // clicked only shows it, the keyboard staying in the Outline.
    void placeChosen(const QString& path, int line);
    void placeShown(const QString& path, int line);

  private:
    void ApplyFilter();
    void Choose(QTreeWidgetItem* item, bool open);

    QLineEdit* filter_;
    QTreeWidget* tree_;
    OutlineView shown_;
    bool shown_once_ = false;
};

}  // namespace morvane::studio::qt
