/*
 * Keeps one QuestEditor tab per open quest file, each created on first request from the session's
 * document, and carries text between the editors and the session. Typing only marks a path;
 * HandOverTyped later passes the marked texts to the session in one batch. ApplyChanges,
 * TakeFromDisk and ShowCheck carry edits, disk contents and check findings back into the editors.
 * Undo goes through UndoGroups, so that an edit which wrote two files undoes both together.
 */
#include "studio/qt/editor_set.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QTabWidget>
#include <filesystem>

#include "language/language.h"
#include "studio/language_answers.h"
#include "studio/qt/quest_editor.h"

namespace morvane::studio::qt {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// session_ refers to the caller's unique_ptr, so it always sees whichever session is current, or
// none. Tabs cannot be closed by the author; Close is the only way out.
EditorSet::EditorSet(const std::unique_ptr<StudioSession>& session, QWidget* window)
    : QObject(window), session_(session), window_(window) {
    setObjectName(QStringLiteral("EditorSet"));
    tabs_ = new QTabWidget(window);
    tabs_->setObjectName(QStringLiteral("Editors"));
    tabs_->setAccessibleName(QStringLiteral("Editors"));
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(false);
}

// An editor already open is returned as it is. Otherwise one is built from the document's text and
// line breaks, themed and wired; nullptr only when there is no session.
QuestEditor* EditorSet::EditorFor(const std::string& path) {
    if (QuestEditor* open = Find(path))
        return open;
    if (!session_)
        return nullptr;
    QuestDocument& document = session_->Document(path);
    auto* editor = new QuestEditor(path, tabs_);
    editor->LoadText(document.EditorText(), document.GetLineBreak());
    editor->SetDark(dark_);
    editors_[path] = editor;
    const QString name = Utf8(std::filesystem::path(path).filename().string());
    tabs_->addTab(editor, name);
    editor->setAccessibleName(QStringLiteral("Editor of %1").arg(name));
    // Runs once the editor exists, so its own key bindings can be cleared before the author types.
    LeaveMenuKeys(editor);
    connect(editor, &QsciScintilla::textChanged, this, [this, editor] { TextChanged(editor); });
    connect(editor, &QsciScintilla::cursorPositionChanged, this, [this] { emit cursorMoved(); });
    connect(editor, &QsciScintilla::userListActivated, this, [editor](int, const QString& text) {
        // The completion replaces the word typed so far.
        const long at = editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        // The 1 asks for word characters only. With the caret at 13 after "gol" typed from 10, the
        // selection 10 to 13 is replaced by the chosen word.
        const long start = editor->SendScintilla(QsciScintilla::SCI_WORDSTARTPOSITION, at, 1L);
        const QByteArray bytes = text.toUtf8();
        editor->SendScintilla(QsciScintilla::SCI_SETSEL, start, at);
        editor->SendScintilla(QsciScintilla::SCI_REPLACESEL, bytes.constData());
    });
    // Asked at each hover, against the workspace as it is then, so it follows the latest
    // handed-over text.
    editor->hover_text = [this, editor](language::Position at) {
        if (!session_)
            return QString();
        const auto hover = HoverAt(session_->Workspace(), editor->Path(), at);
        return hover ? Utf8(hover->text) : QString();
    };
    connect(editor, &QsciScintilla::modificationChanged, this, [this, editor, name](bool on) {
        // The tab shows " *" while the editor holds changes; the name is the one captured when the
        // tab opened.
        tabs_->setTabText(tabs_->indexOf(editor), on ? name + QStringLiteral(" *") : name);
    });
    emit editorOpened();
    return editor;
}

// Takes from the editor any key that a window action uses, and Ctrl+Z, so that the key reaches the
// window's shortcut rather than Scintilla. Only the first key of each shortcut is taken.
void EditorSet::LeaveMenuKeys(QuestEditor* editor) {
    // Undo goes through the window, which knows of edits that span files.
    std::vector<int> menu_keys{(Qt::CTRL | Qt::Key_Z).toCombined()};
    for (const QAction* action : window_->findChildren<QAction*>()) {
        if (!action->shortcut().isEmpty())
            menu_keys.push_back(action->shortcut()[0].toCombined());
    }
    for (const int key : menu_keys) {
        QsciCommand* command = editor->standardCommands()->boundTo(key);
        // A command may hold the key as its main or its alternate key; each is cleared only where
        // it matches.
        if (command && command->key() == key)
            command->setKey(0);
        if (command && command->alternateKey() == key)
            command->setAlternateKey(0);
    }
}

QuestEditor* EditorSet::Find(const std::string& path) const {
    const auto found = editors_.find(path);
    return found != editors_.end() ? found->second : nullptr;
}

QuestEditor* EditorSet::Current() const {
    return qobject_cast<QuestEditor*>(tabs_->currentWidget());
}

void EditorSet::OpenAt(const std::string& path, int line, bool focus) {
    QuestEditor* editor = EditorFor(path);
    if (!editor)
        return;
    tabs_->setCurrentWidget(editor);
    editor->GoToLine(line, focus);
}

// Every open editor's text, whether modified or not, keyed by path.
std::map<std::string, std::string> EditorSet::OpenTexts() const {
    std::map<std::string, std::string> texts;
    for (const auto& [path, editor] : editors_)
        texts.emplace(path, editor->Utf8Text());
    return texts;
}

bool EditorSet::AnyModified() const {
    for (const auto& [path, editor] : editors_) {
        if (editor->isModified())
            return true;
    }
    return false;
}

// Drops the editor together with every record kept for its path, so a file opened again starts
// with no shown check, no typing mark and no undo links.
void EditorSet::Close(const std::string& path) {
    if (const auto found = editors_.find(path); found != editors_.end()) {
        delete found->second;
        editors_.erase(found);
    }
    shown_checks_.erase(path);
    typed_.erase(path);
    undo_groups_.Forget(path);
}

void EditorSet::CloseAll() {
    for (auto& [path, editor] : editors_)
        delete editor;
    editors_.clear();
    shown_checks_.clear();
    typed_.clear();
    undo_groups_ = UndoGroups();
}

// The session does not get the text here: the path is only marked, until HandOverTyped.
void EditorSet::TextChanged(QuestEditor* editor) {
    undo_groups_.Edited(editor->Path());
    typed_[editor->Path()] = true;
    emit textTyped();
}

void EditorSet::HandOverTyped() {
    for (const auto& [path, typed] : typed_) {
        // Paths whose editor has closed since they were marked are skipped.
        if (QuestEditor* editor = Find(path); typed && editor)
            session_->SetText(path, editor->Utf8Text());
    }
    typed_.clear();
}

void EditorSet::ShowCheck(std::map<std::string, std::vector<quest::Finding>> by_path) {
    language::QuestWorkspace& workspace = session_->Workspace();
    for (auto& [path, editor] : editors_) {
        const quest::QuestFile* file = workspace.FileAt(path);
        if (!file) {
            // The rules file: its squiggles, on the text as read now.
            if (const language::TextMap* rules = workspace.RulesMap();
                rules && path == workspace.RulesPath())
                editor->ShowFindings(by_path[path], *rules);
            continue;
        }
        // An editor whose file reads as before (every text handed over is a
        // new reading) and finds the same keeps its colours and squiggles:
        // typing in one file redraws only that one.
        std::vector<quest::Finding>& here = by_path[path];
        ShownCheck& shown = shown_checks_[path];
        if (shown.index == file->index && shown.findings == here)
            continue;
        editor->SetSectionKinds(language::SectionKindsByLine(workspace, path));
        editor->ShowFindings(here, workspace.MapOf(*file));
        // The findings are moved in only after being shown, so the next check compares against
        // them.
        shown = {file->index, std::move(here)};
    }
}

void EditorSet::ApplyBytes(const std::string& path, const std::string& bytes) {
    QuestEditor* editor = EditorFor(path);
    const QuestDocument& document = session_->Document(path);
    // The bytes are decoded with the document's encoding, then go in as one undo step.
    editor->ReplaceAsOneStep(language::ToUtf8(bytes, document.GetEncoding()));
}

void EditorSet::ApplyChanges(const Changes& changes) {
    for (const FileChange& change : changes.files)
        ApplyBytes(change.path, change.bytes);
    // Only an edit of exactly two files is linked for undo; one file or more than two are not.
    if (changes.files.size() == 2)
        undo_groups_.Link(changes.files[0].path, changes.files[1].path);
}

void EditorSet::Undo() {
    QuestEditor* editor = Current();
    if (!editor)
        return;
    // Each open editor in the group undoes one step.
    for (const std::string& path : undo_groups_.UndoFrom(editor->Path())) {
        if (QuestEditor* undone = Find(path))
            undone->undo();
    }
}

bool EditorSet::TakeFromDisk(
    const std::string& path,
    const std::function<bool(const QString& title, const QString& text)>& ask) {
    // A file no editor holds is read again by the check itself.
    if (!session_->IsOpen(path))
        return true;
    QuestDocument& document = session_->Document(path);
    std::optional<std::string> now;
    // false when the disk holds nothing new, or nothing could be read now.
    if (!document.ChangedOnDisk(&now) || !now)
        return false;
    QuestEditor* editor = Find(path);
    // A file is loaded when no editor holds it, when its editor is unmodified, or when the author
    // agrees to lose the edits.
    const bool load =
        !editor || !editor->isModified() ||
        ask(QStringLiteral("File changed"),
            QStringLiteral("%1 was changed by another program.\nLoad it from the disk and lose "
                           "the changes made here?")
                .arg(Utf8(path)));
    // The disk's text is adopted even when the author keeps their edits, so the same change is not
    // reported twice.
    document.Adopt(*now);
    if (load && editor) {
        int line = 0;
        int index = 0;
        editor->getCursorPosition(&line, &index);
        editor->LoadText(document.EditorText(), document.GetLineBreak());
        // The cursor returns to its line at column 0, since the old column may not exist in the
        // new text.
        editor->setCursorPosition(line, 0);
        session_->SetText(path, editor->Utf8Text());
    }
    if (editor && !load)
        editor->setModified(true);
    return true;
}

void EditorSet::SetDark(bool dark) {
    dark_ = dark;
    for (auto& [path, editor] : editors_)
        editor->SetDark(dark);
}

}  // namespace morvane::studio::qt
