// The Go menu: the language core's help at the cursor of the current
// editor (Go to Definition, Find References, Rename, Complete, Quick Fix,
// Next Problem), its actions and their handlers, apart from the window.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "language/language.h"
#include "studio/studio_session.h"

class QMainWindow;

namespace morvane::studio::qt {

class EditorSet;
class ProblemsPanel;
class QuestEditor;

class LanguageMenus : public QObject {
    Q_OBJECT

  public:
    // `refresh` hands the editors' texts to the session and checks again
    // before each answer; the menu goes into `window`'s menu bar.
    LanguageMenus(const std::unique_ptr<StudioSession>& session, EditorSet* editors,
                  ProblemsPanel* problems, QMainWindow* window, std::function<void()> refresh);

    void AddGoMenu();

    // Opens the definition of what the cursor is on; false when none.
    bool GoToDefinition();
    // The places that name what the cursor is on.
    std::vector<language::Location> ReferencesHere();
    bool RenameHere(const QString& new_name, QString* error);
    // The fixes offered on the cursor's line.
    std::vector<language::CodeAction> FixesHere();
    // Each file's edits as one undo step of its editor.
    void ApplyFileEdits(const language::FileEdits& edits);
    void OpenLocation(const language::Location& place);

  private:
    // Find References: a menu of the places below the cursor.
    void ShowReferencesMenu();
    // Quick Fix: a menu of the line's fixes.
    void ShowFixesMenu();
    // Complete: the editor's list of the words that fit.
    void ShowCompletions(QuestEditor* editor);
    // Rename: asks for the new name of the variable under the cursor.
    void RenameDialog();
    // Next Problem: the next row of Problems, opened.
    void NextProblem();
    void Say(const QString& text);

    const std::unique_ptr<StudioSession>& session_;
    EditorSet* editors_;
    ProblemsPanel* problems_;
    QMainWindow* window_;
    std::function<void()> refresh_;
};

}  // namespace morvane::studio::qt
