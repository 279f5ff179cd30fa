// Find and Replace: the Edit menu's Find entries, the Find box and the
// Find Results list, with their handlers, apart from the window. A search
// of one editor works on its text; Find in Files on every quest file (the
// editors' texts where they are open, saved or not).
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <memory>

#include "studio/qt/find_dialog.h"
#include "studio/studio_session.h"

class QMainWindow;
class QMenu;
class QTreeWidget;

namespace morvane::studio::qt {

class EditorSet;

class FindMenus : public QObject {
    Q_OBJECT

  public:
    // The box and the list ("FindResults") are children of `window`; the
    // window docks the list.
    FindMenus(const std::unique_ptr<StudioSession>& session, EditorSet* editors,
              QMainWindow* window);

    // Find, Replace, Find Next, Find Previous and Find in Files into `edit`.
    void AddTo(QMenu* edit);
    FindDialog* Dialog() const { return dialog_; }
    QTreeWidget* Results() const { return results_; }

    // The window's Find and Replace (StudioWindow's of the same names).
    bool FindNext(bool forward);
    bool ReplaceHere();
    std::size_t ReplaceAllHere();
    std::size_t FindInFiles();

  private:
    // Opens the Find box with the selection (one line of it) to find.
    void ShowDialog(FindDialog::Mode mode);
    void Say(const QString& text);

    const std::unique_ptr<StudioSession>& session_;
    EditorSet* editors_;
    QMainWindow* window_;
    FindDialog* dialog_;
    QTreeWidget* results_;
};

}  // namespace morvane::studio::qt
