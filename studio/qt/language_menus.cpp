/*
 * Builds the Go menu and answers its entries by asking the language core about the current
 * editor's file at the cursor. Each request first calls refresh_, which hands the editors' texts
 * to the session and checks again, so the answers take unsaved typing into account; then it reads
 * session_->Workspace(), which needs an open quest. Answers come back either as locations, which
 * OpenLocation shows in their editor, or as edits per file, which ApplyFileEdits writes into the
 * editors before refreshing again. Next Problem walks the rows of the Problems panel.
 */
#include "studio/qt/language_menus.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <filesystem>
#include <utility>

#include "studio/language_answers.h"
#include "studio/qt/editor_set.h"
#include "studio/qt/menu_action.h"
#include "studio/qt/problems_panel.h"
#include "studio/qt/quest_editor.h"

namespace morvane::studio::qt {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

LanguageMenus::LanguageMenus(const std::unique_ptr<StudioSession>& session, EditorSet* editors,
                             ProblemsPanel* problems, QMainWindow* window,
                             std::function<void()> refresh)
    : QObject(window),
      session_(session),
      editors_(editors),
      problems_(problems),
      window_(window),
      refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("LanguageMenus"));
}

void LanguageMenus::AddGoMenu() {
    QMenu* go = window_->menuBar()->addMenu(QStringLiteral("&Go"));
    const auto add = [this, go](const QString& text, const QKeySequence& keys, const char* name,
                                auto slot) { AddMenuAction(this, go, text, keys, name, slot); };
    add(QStringLiteral("Go to &Definition"), QKeySequence(Qt::Key_F12), "GoToDefinition",
        [this] { GoToDefinition(); });
    add(QStringLiteral("Find &References"), QKeySequence(Qt::SHIFT | Qt::Key_F12), "FindReferences",
        [this] { ShowReferencesMenu(); });
    add(QStringLiteral("Re&name..."), QKeySequence(Qt::Key_F2), "Rename",
        [this] { RenameDialog(); });
    add(QStringLiteral("&Complete"), QKeySequence(QStringLiteral("Ctrl+Space")), "Complete",
        [this] {
            // Complete needs an editor to show its list in; with none, the key does nothing.
            if (QuestEditor* editor = editors_->Current())
                ShowCompletions(editor);
        });
    add(QStringLiteral("Quick &Fix..."), QKeySequence(QStringLiteral("Ctrl+.")), "QuickFix",
        [this] { ShowFixesMenu(); });
    add(QStringLiteral("Next &Problem"), QKeySequence(Qt::Key_F8), "NextProblem",
        [this] { NextProblem(); });
}

void LanguageMenus::Say(const QString& text) {
    window_->statusBar()->showMessage(text);
}

void LanguageMenus::NextProblem() {
    problems_->setFocus();
    const int rows = problems_->topLevelItemCount();
    if (rows == 0)
        return;
    // This is the current row's index plus one, wrapping to 0 after the last row. With no current
    // row, indexOfTopLevelItem gives -1, so F8 starts at row 0. E.g. with 5 rows and row 4
    // current, the next is row 0.
    const int next = (problems_->indexOfTopLevelItem(problems_->currentItem()) + 1) % rows;
    problems_->setCurrentItem(problems_->topLevelItem(next));
    // The activation signal is emitted directly so the panel's own handler opens the problem, as
    // activating the row by hand would.
    emit problems_->itemActivated(problems_->topLevelItem(next), 0);
}

void LanguageMenus::OpenLocation(const language::Location& place) {
    // EditorFor opens the file's tab when needed; it is null only with no quest open.
    QuestEditor* editor = editors_->EditorFor(place.path);
    if (!editor)
        return;
    editors_->Tabs()->setCurrentWidget(editor);
    editor->Select(place.range);
}

bool LanguageMenus::GoToDefinition() {
    QuestEditor* editor = editors_->Current();
    if (!editor || !session_)
        return false;
    // This must come before Workspace(); without it, the lookup would run on the texts of the
    // previous check.
    refresh_();
    const auto place =
        DefinitionAt(session_->Workspace(), editor->Path(), editor->CursorPosition());
    if (!place)
        return false;
    OpenLocation(*place);
    return true;
}

std::vector<language::Location> LanguageMenus::ReferencesHere() {
    QuestEditor* editor = editors_->Current();
    if (!editor || !session_)
        return {};
    refresh_();
    return ReferencesAt(session_->Workspace(), editor->Path(), editor->CursorPosition());
}

void LanguageMenus::ShowReferencesMenu() {
    QuestEditor* editor = editors_->Current();
    // ReferencesHere returns empty without an editor or a session, so that case also ends in
    // "Nothing here to find."
    const std::vector<language::Location> places = ReferencesHere();
    if (!editor || places.empty()) {
        Say(QStringLiteral("Nothing here to find."));
        return;
    }
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("ReferencesMenu"));
    menu.setAccessibleName(QStringLiteral("References"));
    for (const language::Location& place : places) {
        QAction* row =
            menu.addAction(QStringLiteral("%1:%2")
                               .arg(Utf8(std::filesystem::path(place.path).filename().string()))
                               .arg(place.range.start.line + 1));
        connect(row, &QAction::triggered, this, [this, place] { OpenLocation(place); });
    }
    // The menu opens at the caret's point in the editor, 16 pixels lower so it does not cover the
    // line; the point is mapped from editor coordinates to the screen.
    const long x = editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0,
                                         editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    const long y = editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0,
                                         editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    menu.exec(editor->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y) + 16)));
}

void LanguageMenus::ApplyFileEdits(const language::FileEdits& edits) {
    // Each file's edits are applied to its editor's current text and put back through
    // ReplaceAsOneStep, which opens files not yet shown; a path with no editor is skipped.
    for (const auto& [path, list] : edits) {
        if (QuestEditor* editor = editors_->EditorFor(path))
            editor->ReplaceAsOneStep(ApplyEdits(editor->Utf8Text(), list));
    }
    // One refresh after all the files, so the session sees every edited file together.
    refresh_();
}

bool LanguageMenus::RenameHere(const QString& new_name, QString* error) {
    QuestEditor* editor = editors_->Current();
    if (!editor || !session_)
        return false;
    refresh_();
    // RenameEdits refuses by throwing language::Refusal; its message goes to error when one is
    // given, and no edit is applied.
    try {
        ApplyFileEdits(RenameEdits(session_->Workspace(), editor->Path(), editor->CursorPosition(),
                                   new_name.toStdString()));
        return true;
    } catch (const language::Refusal& refusal) {
        if (error)
            *error = Utf8(refusal.what());
        return false;
    }
}

void LanguageMenus::RenameDialog() {
    QuestEditor* editor = editors_->Current();
    if (!editor || !session_)
        return;
    refresh_();
    const auto target =
        RenameTargetAt(session_->Workspace(), editor->Path(), editor->CursorPosition());
    if (!target) {
        Say(QStringLiteral("Put the cursor on a variable's name to rename it."));
        return;
    }
    bool ok = false;
    // The box starts with the target's placeholder; Cancel leaves ok false, and nothing is
    // renamed.
    const QString name =
        QInputDialog::getText(window_, QStringLiteral("Rename"), QStringLiteral("New name:"),
                              QLineEdit::Normal, Utf8(target->placeholder), &ok);
    QString error;
    // A failure with no message, such as no editor or no session, shows no warning.
    if (ok && !RenameHere(name, &error) && !error.isEmpty())
        QMessageBox::warning(window_, QStringLiteral("Rename"), error);
}

std::vector<language::CodeAction> LanguageMenus::FixesHere() {
    QuestEditor* editor = editors_->Current();
    if (!editor || !session_)
        return {};
    refresh_();
    const language::Position at = editor->CursorPosition();
    // The range spans the cursor's line from column 0 to column 1<<20 (1,048,576), so fixes
    // anywhere on the line are offered, not only those at the cursor.
    return FixesAt(session_->Workspace(), editor->Path(), {{at.line, 0}, {at.line, 1 << 20}});
}

void LanguageMenus::ShowFixesMenu() {
    QuestEditor* editor = editors_->Current();
    const std::vector<language::CodeAction> fixes = FixesHere();
    if (!editor || fixes.empty()) {
        Say(QStringLiteral("No fix for this line."));
        return;
    }
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("FixesMenu"));
    menu.setAccessibleName(QStringLiteral("Quick fixes"));
    for (const language::CodeAction& fix : fixes) {
        QAction* row = menu.addAction(Utf8(fix.title));
        connect(row, &QAction::triggered, this, [this, fix] { ApplyFileEdits(fix.edits); });
    }
    // The fixes menu opens at a fixed offset of 40 by 40 pixels from the editor's corner, not at
    // the caret.
    menu.exec(editor->mapToGlobal(QPoint(40, 40)));
}

void LanguageMenus::ShowCompletions(QuestEditor* editor) {
    if (!session_)
        return;
    refresh_();
    const std::vector<language::CompletionItem> items =
        CompletionsAt(session_->Workspace(), editor->Path(), editor->CursorPosition());
    if (items.empty())
        return;
    QStringList labels;
    // An item's insert_text is offered when it has one, else its label; duplicates are dropped
    // after that choice, so two items that insert the same text give one entry.
    for (const language::CompletionItem& item : items)
        labels << Utf8(item.insert_text.empty() ? item.label : item.insert_text);
    labels.removeDuplicates();
    // The list's own separator must not split an entry.
    editor->SendScintilla(QsciScintilla::SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>('\n'));
    editor->showUserList(1, labels);
}

}  // namespace morvane::studio::qt
