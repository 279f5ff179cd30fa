/*
 * Connects the Edit menu's Find entries and the Find box to searches of the current editor's text
 * and, for Find in Files, of every quest text the session gives, combined with the open editors'
 * texts. It then lists the results in a tree whose rows open their match. Each search reads the
 * query and options from the box at the time of the call. FindInText, NextMatch, ReplaceAll and
 * FindInTexts do the text work, and this code turns their byte positions into Scintilla
 * selections. Messages go to the window's status bar.
 */
#include "studio/qt/find_menus.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "studio/qt/editor_set.h"
#include "studio/qt/menu_action.h"
#include "studio/qt/quest_editor.h"
#include "studio/text_search.h"

namespace morvane::studio::qt {

namespace {

// UTF-8 conversions both ways, since the search functions work on std::string bytes and Qt on
// QString.
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Bytes(const QString& text) {
    return text.toStdString();
}

}  // namespace

FindMenus::FindMenus(const std::unique_ptr<StudioSession>& session, EditorSet* editors,
                     QMainWindow* window)
    : QObject(window), session_(session), editors_(editors), window_(window) {
    setObjectName(QStringLiteral("FindMenus"));
    dialog_ = new FindDialog(window);
    results_ = new QTreeWidget(window);
    results_->setObjectName(QStringLiteral("FindResults"));
    results_->setAccessibleName(QStringLiteral("Find Results"));
    results_->setHeaderLabels({QStringLiteral("Place"), QStringLiteral("Text")});
    results_->setRootIsDecorated(false);
}

void FindMenus::Say(const QString& text) {
    window_->statusBar()->showMessage(text);
}

void FindMenus::AddTo(QMenu* edit) {
    const auto add = [this, edit](const QString& text, const QKeySequence& keys, const char* name,
                                  auto slot) { AddMenuAction(this, edit, text, keys, name, slot); };
    edit->addSeparator();
    add(QStringLiteral("&Find..."), QKeySequence(QStringLiteral("Ctrl+F")), "Find",
        [this] { ShowDialog(FindDialog::Mode::Find); });
    add(QStringLiteral("R&eplace..."), QKeySequence(QStringLiteral("Ctrl+H")), "Replace",
        [this] { ShowDialog(FindDialog::Mode::Replace); });
    // With an empty query, F3 and Shift+F3 open the box rather than search.
    add(QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), "FindNext", [this] {
        if (dialog_->Query().isEmpty())
            ShowDialog(FindDialog::Mode::Find);
        else
            FindNext(true);
    });
    add(QStringLiteral("Find &Previous"), QKeySequence(Qt::SHIFT | Qt::Key_F3), "FindPrevious",
        [this] {
            if (dialog_->Query().isEmpty())
                ShowDialog(FindDialog::Mode::Find);
            else
                FindNext(false);
        });
    add(QStringLiteral("Find in F&iles..."), QKeySequence(QStringLiteral("Ctrl+Shift+F")),
        "FindInFiles", [this] { ShowDialog(FindDialog::Mode::Files); });
    connect(dialog_, &FindDialog::findRequested, this, [this](bool forward) { FindNext(forward); });
    connect(dialog_, &FindDialog::replaceRequested, this, [this] { ReplaceHere(); });
    connect(dialog_, &FindDialog::replaceAllRequested, this, [this] { ReplaceAllHere(); });
    connect(dialog_, &FindDialog::findInFilesRequested, this, [this] { FindInFiles(); });
    // A result row keeps its match in data roles: column 0 holds the path (UserRole), the column
    // (UserRole+1) and the length (UserRole+2), and column 1 holds the line counted from 1.
    // EditorFor opens the file when no tab has it, and is null only with no quest open.
    connect(results_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        QuestEditor* editor = editors_->EditorFor(Bytes(item->data(0, Qt::UserRole).toString()));
        if (!editor)
            return;
        editors_->Tabs()->setCurrentWidget(editor);
        const long line_start = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE,
                                                      item->data(1, Qt::UserRole).toInt() - 1);
        const long begin =
            line_start + static_cast<long>(item->data(0, Qt::UserRole + 1).toLongLong());
        const long end = begin + static_cast<long>(item->data(0, Qt::UserRole + 2).toLongLong());
        editor->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(begin), end);
        editor->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
        editor->setFocus();
    });
}

void FindMenus::ShowDialog(FindDialog::Mode mode) {
    QString selected;
    // Only a selection within one line is offered as the text to find; otherwise the text stays
    // empty and Open keeps the previous query.
    if (QuestEditor* editor = editors_->Current(); editor && !editor->selectedText().contains('\n'))
        selected = editor->selectedText();
    dialog_->Open(selected, mode);
}

bool FindMenus::FindNext(bool forward) {
    QuestEditor* editor = editors_->Current();
    const std::string query = Bytes(dialog_->Query());
    if (!editor || query.empty())
        return false;
    const std::vector<TextMatch> matches =
        FindInText(editor->Utf8Text(), query, dialog_->Options());
    // Forward starts at the selection's end and backward at its start, so a match that is already
    // selected is passed over instead of being found again.
    const long from = editor->SendScintilla(forward ? QsciScintilla::SCI_GETSELECTIONEND
                                                    : QsciScintilla::SCI_GETSELECTIONSTART);
    const auto match = NextMatch(matches, static_cast<std::size_t>(from), forward);
    if (!match) {
        Say(QStringLiteral("Not found: %1").arg(dialog_->Query()));
        return false;
    }
    // SCI_SETSEL takes the anchor and then the caret, so the caret ends at the match's end.
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, static_cast<unsigned long>(match->begin),
                          static_cast<long>(match->end));
    editor->SendScintilla(QsciScintilla::SCI_SCROLLCARET);
    return true;
}

bool FindMenus::ReplaceHere() {
    QuestEditor* editor = editors_->Current();
    const std::string query = Bytes(dialog_->Query());
    if (!editor || query.empty())
        return false;
    // The replacement is made only when the selection is exactly one of the matches, as after a
    // Find Next; otherwise Replace only moves to the next match.
    const TextMatch selected{
        static_cast<std::size_t>(editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART)),
        static_cast<std::size_t>(editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND))};
    const std::vector<TextMatch> matches =
        FindInText(editor->Utf8Text(), query, dialog_->Options());
    if (std::find(matches.begin(), matches.end(), selected) != matches.end()) {
        const QByteArray replacement = dialog_->Replacement().toUtf8();
        editor->SendScintilla(QsciScintilla::SCI_REPLACESEL, replacement.constData());
    }
    // Either way the next match is selected, so pressing Replace repeatedly walks through the
    // text.
    return FindNext(true);
}

std::size_t FindMenus::ReplaceAllHere() {
    QuestEditor* editor = editors_->Current();
    const std::string query = Bytes(dialog_->Query());
    if (!editor || query.empty())
        return 0;
    std::size_t count = 0;
    // The whole text is rewritten at once and handed to the editor in one call, and count receives
    // how many matches ReplaceAll replaced.
    const std::string replaced = ReplaceAll(
        editor->Utf8Text(), query, Bytes(dialog_->Replacement()), dialog_->Options(), &count);
    editor->ReplaceAsOneStep(replaced);
    Say(count == 1 ? QStringLiteral("Replaced 1 match")
                   : QStringLiteral("Replaced %1 matches").arg(count));
    return count;
}

std::size_t FindMenus::FindInFiles() {
    // The old rows are cleared first, so an empty query or no open quest leaves an empty list.
    results_->clear();
    const std::string query = Bytes(dialog_->Query());
    if (!session_ || query.empty())
        return 0;
    const std::vector<FileMatch> matches =
        FindInTexts(QuestTexts(*session_, editors_->OpenTexts()), query, dialog_->Options());
    QList<QTreeWidgetItem*> rows;
    for (const FileMatch& match : matches) {
        const QString name = Utf8(std::filesystem::path(match.path).filename().string());
        auto* row = new QTreeWidgetItem(QStringList{
            QStringLiteral("%1:%2").arg(name).arg(match.line), Utf8(match.line_text).trimmed()});
        row->setData(0, Qt::UserRole, Utf8(match.path));
        row->setData(0, Qt::UserRole + 1, static_cast<qlonglong>(match.column));
        row->setData(0, Qt::UserRole + 2, static_cast<qlonglong>(match.length));
        row->setData(1, Qt::UserRole, match.line);
        rows << row;
    }
    results_->addTopLevelItems(rows);
    // The dock is looked up by the object name the window gives it; when it is absent, the list is
    // filled but not brought forward.
    if (auto* dock = window_->findChild<QDockWidget*>(QStringLiteral("Find ResultsDock"))) {
        dock->show();
        dock->raise();
    }
    // The first row is made current so the keyboard can open it at once.
    if (!rows.isEmpty())
        results_->setCurrentItem(rows.front());
    Say(matches.size() == 1 ? QStringLiteral("1 match")
                            : QStringLiteral("%1 matches").arg(matches.size()));
    return matches.size();
}

}  // namespace morvane::studio::qt
