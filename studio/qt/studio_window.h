// The studio's main window: the editor tabs (studio/qt/editor_set.h), the
// Outline and Problems beside them, docks for the play, variables, map,
// verdict and walkthrough panes, and the menus that reach everything by
// keyboard (the Go menu in studio/qt/language_menus.h). The window only
// asks and forwards: what a quest holds and how it changes is the
// session's (studio/studio_session.h) and the structure commands'
// (studio/structure_commands.h, studio/structure_edits.h).
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "language/cursor.h"
#include "studio/language_answers.h"
#include "studio/panes/qt/panes.h"
#include "studio/qt/find_dialog.h"
#include "studio/session_quest_source.h"
#include "studio/structure_commands.h"
#include "studio/structure_edits.h"
#include "studio/studio_session.h"

class QDockWidget;
class QUrl;
class QProgressBar;
class QTabWidget;
class QTimer;
class QTreeWidget;

namespace morvane::studio::qt {

class CheckRunner;
class EditorSet;
class FindMenus;
class LanguageMenus;
class LocationForm;
class MainFileForm;
class OutlinePanel;
class ProblemsPanel;
class PublishRunner;
class QuestEditor;

class StudioWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit StudioWindow(QWidget* parent = nullptr);
    ~StudioWindow() override;

    // Opens the quest in `dir` (absolute); an empty `main_file` finds it.
    // False, with the reason in `error`, when the folder holds no quest or
    // another is being opened. The quest is read on another thread while
    // the window keeps answering (its events go on), and is open on return.
    bool OpenQuest(const std::string& dir, const std::string& main_file, QString* error);
    // True while OpenQuest reads a quest.
    bool IsOpening() const { return opening_; }
    StudioSession* Session() { return session_.get(); }

    // The editor of the file at `path`, opened when it is not yet.
    QuestEditor* EditorFor(const std::string& path);
    QuestEditor* CurrentEditor() const;
    // Opens the file at `path` at quest line `line` (from 1); with `focus`,
    // the keyboard goes to its editor.
    void OpenAt(const std::string& path, int line, bool focus = true);
    // Reads and checks the quest with the editors' texts now (the edit
    // timer does it a moment after typing stops).
    void RefreshNow();
    bool Save(QuestEditor* editor);
    bool SaveAll();

    // The structure edits, on the location at the cursor of the current
    // editor; each is one undo step. False when there is nothing to edit.
    bool NewLocation(const QString& title);
    bool AddTextHere(const QString& text);
    bool AddActionHere(const QString& text);
    bool AddStepHere(const QString& step);
    // Whether Add Step, or Add Text and Add Action, can be made at the
    // cursor: the menu asks before it asks for the text.
    bool CanAddStepHere();
    bool CanEditLocationHere();
    bool MoveActionHere(int by);
    bool DeleteHere();
    // Sets exit `direction` of location `from` to `to` and the opposite
    // exit of `to` back to `from`: one undo step in each file.
    bool SetExitPair(int from, int direction, int to);

    // Undoes the last edit of the current editor; an exit pair written into
    // two files is undone in both.
    void Undo();

    // The language's help at the cursor of the current editor.
    bool GoToDefinition();
    // The places that name what the cursor is on; the window offers them
    // in a menu.
    std::vector<language::Location> ReferencesHere();
    bool RenameHere(const QString& new_name, QString* error);
    // Applies the first sure fix offered on the cursor's line.
    std::vector<language::CodeAction> FixesHere();
    void ApplyFileEdits(const language::FileEdits& edits);
    void OpenLocation(const language::Location& place);

    // Writes the location form's `edited` location (UTF-8 texts) into the
    // text of the location at the cursor: one undo step.
    bool ApplyLocationForm(const LocationModel& edited);
    LocationForm* Form() const { return form_; }
    // Shows the location at the cursor in the form.
    void ShowLocationForm();

    // The main file form's changes, each one undo step in the main file;
    // a variable's name changes everywhere through the language's rename.
    bool SetHeaderKey(const QString& key, const QString& value);
    bool SetVariableStart(int variable, const QString& value);
    bool RenameVariable(int variable, const QString& name, QString* error);
    bool AddVariableNamed(const QString& name, const QString& value);
    // Removes variable `variable` (from 1); where the quest still names it,
    // only when the author answers yes to the question listing the places.
    bool RemoveVariableAsked(int variable);
    MainFileForm* MainForm() const { return main_form_; }

    // Find and Replace in the current editor, with the text and options of
    // the Find box: selects the next (or previous) match round the end;
    // false, with a word in the status line, when there is none.
    bool FindNext(bool forward);
    // Replaces the selected match and selects the next; selects the next
    // when no match is selected.
    bool ReplaceHere();
    // Replaces every match of the current editor as one undo step.
    std::size_t ReplaceAllHere();
    // Lists in Find Results every match in the quest's files (the editors'
    // texts where they are open, saved or not); returns how many.
    std::size_t FindInFiles();
    FindDialog* Finder() const;
    QTreeWidget* FindResults() const;

    // The resource files, each change written to the disk at once (the
    // file and the main file's list, atomically) and into the main file's
    // text as one undo step. False, with the reason in `error`, when refused.
    // A new file, empty, is listed last and opened.
    bool NewResourceFile(const QString& name, QString* error);
    // Renames resource file `index` (from 1) on the disk and in the list.
    bool RenameResourceFileTo(int index, const QString& name, QString* error);
    // Takes resource file `index` (from 1) off the list when the author
    // answers yes; the file stays on the disk.
    bool RemoveResourceFileAsked(int index);
    // Writes a new quest into the empty folder `dir` and opens it, with
    // both files it writes in editors.
    bool NewQuest(const QString& dir, const QString& name, QString* error);

    // How the window asks a yes/no question (tests answer it themselves).
    std::function<bool(const QString& title, const QString& text)> ask;
    // How the window asks for one line of text: empty when the author
    // cancels (tests answer it themselves).
    std::function<std::optional<QString>(const QString& title, const QString& label)> ask_text;
    // Takes in the quest files the session saw change on the disk, where an
    // editor or a document holds them (the session then checks the quest
    // again, open in an editor or not).
    void CheckDisk(const std::vector<std::string>& paths);
    void SetDark(bool dark);

    // Saves every file, then runs the update check of the quest against
    // `old_version` (the full path of a folder holding the old version, or
    // else a Git revision of the quest's folder) aside from the window, and
    // lists its findings in Problems.
    void CheckOldSaves(const QString& old_version);
    bool OldSavesRunning() const;
    // Judges the quest's translations as saved (translations/*.po) aside
    // from the window and lists the findings in Problems; opening the
    // quest and saving a file run it too.
    void CheckTranslations();
    // Saves every file and publishes the quest as a web page into
    // `out_dir`, made when missing, as morvane-publish does (its
    // translations included); says where it wrote or why not. The page is
    // made on another thread while the window answers, behind a progress
    // box whose Cancel leaves the folder as it was (false then).
    bool PublishTo(const QString& out_dir);
    // The editing session's settings for the next quest opened (the pause
    // after typing, the exploration, the watch of the disk).
    language::SessionSettings session_settings;
    // Where Publish takes the page and the web engine from; empty: where
    // morvane-publish finds them beside the program.
    QString engine_dir;
    // How the window opens the published page (tests record it instead).
    std::function<void(const QUrl&)> open_url;

  signals:
    // After the quest was read again with the editors' texts.
    void questEdited();
    void questSaved();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The new session of the quest in `dir`, read and checked on another
    // thread while the window's events go on.
    std::unique_ptr<StudioSession> ReadWhileAnswering(const std::string& dir,
                                                      const std::string& main);
    void BuildMenus();
    // `scrolls`: a pane of fixed parts (the play window, the Main File form) scrolls when the dock
    // is smaller than it; a pane whose lists scroll by themselves keeps its whole height instead.
    QDockWidget* AddDock(const QString& name, QWidget* content, Qt::DockWidgetArea area,
                         bool scrolls = false);
    // Shows the last check in Problems and the editors; `say_count` puts
    // the number of problems in the status line.
    void ShowCheck(bool say_count = true);
    // Hands the session's callbacks to the window (studio_window_session.cpp).
    void StartSession();
    // After each check of the session: Problems, the editors, the panes.
    void SessionChecked();
    // Writes `edit` of the main file's bytes as one undo step; false when
    // it changes nothing.
    bool EditMainFile(const std::function<std::string(const MainFileText& main)>& edit);
    bool HasVariable(int variable) const;  // from 1
    // A resource file's name (UTF-8) as the main file's encoding writes it.
    std::string InMainFileEncoding(const std::string& utf8);
    // Writes `edit` of the main file to the disk (atomically, on the bytes
    // last read or saved) and into its text as one undo step; an editor
    // without unsaved changes stays without. False, with the reason in
    // `error`, when the disk refuses.
    bool EditMainFileAndDisk(
        const std::function<std::string(const std::string& bytes, LineBreak line_break)>& edit,
        QString* error);
    // Closes the editor of `path` and forgets its document.
    void CloseFile(const std::string& path);
    void NewResourceFileDialog();
    // The location whose block the cursor of the current editor is in.
    // The line of the cursor as the language core reads it, when the editor
    // in front holds a quest file.
    std::optional<language::Cursor> CursorLineHere() const;
    // Where the cursor of the current editor stands for the structure
    // edits, with the path of its file.
    std::optional<StructurePlace> PlaceHere(std::string* path = nullptr) const;
    std::optional<std::int16_t> LocationAtCursor(std::string* path) const;
    // The quest's texts as the editors hold them, for the commands.
    QuestTextSource Texts();
    // The main file's text as the editors hold it.
    MainFileText MainText();
    // Makes `edit` on the location at the cursor as one undo step; with
    // `write` false only tells whether it could be made.
    bool EditLocationHere(const std::function<bool(LocationModel&)>& edit, bool write = true);
    // Add Step's edit (`step` in quest bytes), made or only tried.
    bool AddStepEdit(const std::string& step, bool write);
    void NewQuestDialog();
    void OpenQuestDialog();
    void Publish();
    void CheckOldSavesDialog();
    void RestoreLayout();
    void AddPanes();
    // A pane's requests to show a place.
    template <typename Pane>
    void ConnectPane(Pane* pane);
    void OpenLocation(int number);

    std::unique_ptr<StudioSession> session_;
    SessionQuestSource quest_source_{session_};
    panes::qt::Panes panes_;
    // The panes play and judge the whole quest: they follow the typing a
    // little later than the squiggles do.
    QTimer* panes_timer_;
    EditorSet* editors_;
    LanguageMenus* language_;
    OutlinePanel* outline_;
    ProblemsPanel* problems_;
    LocationForm* form_;
    MainFileForm* main_form_;
    QTimer* form_timer_;
    CheckRunner* old_saves_runner_;
    CheckRunner* translations_runner_;
    PublishRunner* publisher_;
    FindMenus* find_;
    bool dark_ = false;
    bool opening_ = false;
    QProgressBar* opening_progress_ = nullptr;
};

}  // namespace morvane::studio::qt
