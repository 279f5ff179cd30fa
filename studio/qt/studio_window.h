// The studio's main window: an editor tab for each quest file, the
// Outline and Problems beside them, docks for the play, variables, map,
// verdict and walkthrough panes, and the menus that reach everything by
// keyboard. The window only shows and forwards: what a quest holds and how
// it changes is the session's (studio/studio_session.h) and the structure
// edits' (studio/structure_edits.h).
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "check/language/cursor.h"
#include "studio/language_answers.h"
#include "studio/panes/qt/panes.h"
#include "studio/session_quest_source.h"
#include "studio/structure_edits.h"
#include "studio/studio_session.h"

class QDockWidget;
class QFileSystemWatcher;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace morvane::studio::qt {

class LocationForm;
class MainFileForm;
class OutlinePanel;
class ProblemsPanel;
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
    // Opens the file at `path` at quest line `line` (from 1).
    void OpenAt(const std::string& path, int line);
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

    // How the window asks a yes/no question (tests answer it themselves).
    std::function<bool(const QString& title, const QString& text)> ask;
    // Re-reads every open file that changed on the disk (the watcher calls
    // it for each file it reports).
    void CheckDisk(const std::string& path);
    void SetDark(bool dark);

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
    QDockWidget* AddDock(const QString& name, QWidget* content, Qt::DockWidgetArea area);
    void TextChanged(QuestEditor* editor);
    void ShowCheck();
    void WatchQuestFiles();
    void ApplyBytes(const std::string& path, const std::string& bytes);
    // Writes `edit` of the main file's bytes as one undo step; false when
    // it changes nothing.
    bool EditMainFile(const std::function<std::string(const std::string& bytes,
                                                      const QuestDocument& document)>& edit);
    bool HasVariable(int variable) const;  // from 1
    // The location whose block the cursor of the current editor is in.
    // The line of the cursor as the language core reads it, when the editor
    // in front holds a quest file.
    std::optional<language::Cursor> CursorLineHere() const;
    std::optional<std::int16_t> LocationAtCursor(std::string* path) const;
    std::optional<std::size_t> IndexAtCursor(std::string_view word) const;
    // The location and action number of the section of steps the cursor is
    // in ("<ACT_ 5_ 2>"), if it is in one.
    std::optional<std::pair<std::int16_t, long long>> ActionSectionAtCursor() const;
    // The action the cursor is on, from 0: its "Actn_" or "YslA" line, or
    // any line of its section of steps.
    std::optional<std::size_t> ActionAtCursor() const;
    bool EditLocationHere(const std::function<bool(LocationModel&)>& edit);
    void NewQuestDialog();
    void OpenQuestDialog();
    void Publish();
    void RestoreLayout();
    void BuildLanguageMenu();
    void ShowReferencesMenu();
    void ShowFixesMenu();
    void ShowCompletions(QuestEditor* editor);
    void RenameDialog();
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
    QTabWidget* tabs_;
    OutlinePanel* outline_;
    ProblemsPanel* problems_;
    LocationForm* form_;
    MainFileForm* main_form_;
    QTimer* form_timer_;
    QTimer* edit_timer_;
    QFileSystemWatcher* watcher_;
    std::map<std::string, QuestEditor*> editors_;
    // What each editor shows of the last check: the file's reading and its
    // findings.
    struct ShownCheck {
        std::shared_ptr<const shared::SectionIndex> index;
        std::vector<check::Finding> findings;
    };
    std::map<std::string, ShownCheck> shown_checks_;
    std::map<std::string, bool> pending_;
    // Edits made in each editor, counted to tell whether an exit pair
    // written into two files is still the last edit of both.
    std::map<QuestEditor*, long> edit_counts_;
    struct LinkedEdit {
        QuestEditor* first = nullptr;
        QuestEditor* second = nullptr;
        long first_count = 0;
        long second_count = 0;
    };
    std::optional<LinkedEdit> linked_;
    bool dark_ = false;
    bool opening_ = false;
    QProgressBar* opening_progress_ = nullptr;
};

}  // namespace morvane::studio::qt
