// The open quest files: an editor tab for each, its document in the
// session, the texts typed and not yet handed to the session, the reload of
// a file another program changed, and the undo groups of edits written into
// two files at once. Apart from the main window (which only places the tabs
// and forwards the menus), in the way a document manager stands apart from
// the window that shows its documents.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quest/finding.h"
#include "shared/section_index.h"
#include "studio/structure_commands.h"
#include "studio/studio_session.h"
#include "studio/undo_groups.h"

class QTabWidget;
class QWidget;

namespace morvane::studio::qt {

class QuestEditor;

class EditorSet : public QObject {
    Q_OBJECT

  public:
    // The tabs ("Editors") are made as a child of `window`, whose menu keys
    // the editors leave to the menus. `session` is the window's, replaced
    // as quests are opened.
    EditorSet(const std::unique_ptr<StudioSession>& session, QWidget* window);

    QTabWidget* Tabs() const { return tabs_; }
    // The editor of the file at `path`, opened when it is not yet; null
    // with no quest open.
    QuestEditor* EditorFor(const std::string& path);
    // The editor of `path` when it is open, else null.
    QuestEditor* Find(const std::string& path) const;
    QuestEditor* Current() const;
    // Brings the editor of `path` to the front at quest line `line` (from 1).
    void OpenAt(const std::string& path, int line, bool focus = true);
    const std::map<std::string, QuestEditor*>& Editors() const { return editors_; }
    // Each open editor's text (UTF-8), saved or not.
    std::map<std::string, std::string> OpenTexts() const;
    bool AnyModified() const;

    // Closes the editor of `path` and forgets what is kept of it.
    void Close(const std::string& path);
    // Closes every editor (another quest is opened).
    void CloseAll();

    // Hands the texts typed since the last call to the session.
    void HandOverTyped();
    // Shows each editor's findings and section kinds from the session's
    // last check; an editor whose file reads and finds as before keeps its
    // colours and squiggles.
    void ShowCheck(std::map<std::string, std::vector<quest::Finding>> by_path);

    // Replaces the text of `path`'s editor (opened when needed) by `bytes`
    // of the file's encoding, as one undo step.
    void ApplyBytes(const std::string& path, const std::string& bytes);
    // Applies a command's changes, one undo step in each file; changes of
    // two files are undone together.
    void ApplyChanges(const Changes& changes);
    // Undo in the current editor, with the other file of its group.
    void Undo();

    // Takes in the disk's text of `path` where an editor or a document
    // holds it; over unsaved changes only when `ask` says yes (else the
    // editor keeps its text, counted as changed). True when the quest must
    // be checked again.
    bool TakeFromDisk(const std::string& path,
                      const std::function<bool(const QString& title, const QString& text)>& ask);

    void SetDark(bool dark);

  signals:
    // Text was typed or applied in an editor: the session wants it soon.
    void textTyped();
    void cursorMoved();
    // A new editor was opened: it wants the last check shown.
    void editorOpened();

  private:
    void TextChanged(QuestEditor* editor);
    // The menus' keys (Undo's, Find's) reach the menus, not the editor.
    void LeaveMenuKeys(QuestEditor* editor);

    const std::unique_ptr<StudioSession>& session_;
    QWidget* window_;
    QTabWidget* tabs_;
    std::map<std::string, QuestEditor*> editors_;
    // What each editor shows of the last check: the file's reading and its
    // findings.
    struct ShownCheck {
        std::shared_ptr<const shared::SectionIndex> index;
        std::vector<quest::Finding> findings;
    };
    std::map<std::string, ShownCheck> shown_checks_;
    std::map<std::string, bool> typed_;
    UndoGroups undo_groups_;
    bool dark_ = false;
};

}  // namespace morvane::studio::qt
