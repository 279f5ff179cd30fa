/*
 * Runs the studio's main window around one StudioSession, the quest as read and checked, with
 * editor tabs in the middle and docked panels and panes around them. Menu commands, form edits and
 * pane requests all become byte edits of the quest's files. Most edits follow one order:
 * RefreshNow hands the typed text to the session and re-reads it, the edit is computed on
 * CurrentBytes, EditorSet::ApplyBytes puts the result in the editor, and RefreshNow runs again so
 * positions match the new text. A quest is read on a worker thread while a nested event loop keeps
 * the window answering, and only then is the new session swapped in. The checks of old saves and
 * of translations run in CheckRunners and report side findings, which ShowCheck merges into
 * Problems and the status line.
 */
#include "studio/qt/studio_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <thread>

#include "explore/upgrade_check.h"
#include "language/cursor.h"
#include "language/language.h"
#include "publish/program.h"
#include "shared/atomic_file.h"
#include "shared/quest_keys.h"
#include "studio/new_quest.h"
#include "studio/qt/check_runner.h"
#include "studio/qt/dialog_focus.h"
#include "studio/qt/editor_set.h"
#include "studio/qt/find_dialog.h"
#include "studio/qt/find_menus.h"
#include "studio/qt/language_menus.h"
#include "studio/qt/location_form.h"
#include "studio/qt/main_file_form.h"
#include "studio/qt/menu_action.h"
#include "studio/qt/outline_panel.h"
#include "studio/qt/problems_panel.h"
#include "studio/qt/publish_runner.h"
#include "studio/qt/quest_editor.h"
#include "studio/qt/studio_palette.h"
#include "studio/removal_question.h"
#include "studio/resource_files.h"
#include "translation/translation_check.h"

namespace morvane::studio::qt {

namespace {

namespace keys = shared::keys;

// A moment after the last keystroke the quest is read and checked again:
// short enough that the squiggles follow the typing, long enough that a
// burst of keys costs one reading.
constexpr int kEditDelayMs = 30;
// The panes' single-shot timer waits this long before it tells the panes the quest was edited.
// Starting it again while it runs restarts the count.
constexpr int kPanesDelayMs = 400;
// The verdict's budget of states in the studio. Its explorer keeps some
// 175 bytes a state on the 20,000-location quest of the benchmark (the
// quest's own readings are shared), so the budget costs about 35 MB: with
// every pane open the studio stays within 3 x the quest's size + 150 MB
// (docs/benchmarks.md). `morvane-check explore` goes further when asked.
constexpr std::size_t kVerdictStates = 200000;

// Qt's fromStdString reads the bytes as UTF-8, so it suits text that is already UTF-8. A quest
// file's raw bytes in its own encoding go through language::ToUtf8 first, as in ShowLocationForm.
QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The inverse: toStdString gives UTF-8 bytes. Edits that need a file's own encoding pass them on
// to language::FromUtf8, as NewLocation and InMainFileEncoding do.
std::string Bytes(const QString& text) {
    return text.toStdString();
}

}  // namespace

// The order of construction matters. The Outline, Problems, Find Results, Location and Main File
// docks must exist before AddPanes, which finds them by object name to tab the panes beside them.
// BuildMenus comes after every dock so the View menu lists them all. RestoreLayout comes last:
// restoreState matches saved docks by object name, and SetDark looks up the Dark action that
// BuildMenus made.
StudioWindow::StudioWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmStudio"));
    setWindowTitle(QStringLiteral("Morvane Studio"));
    setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);
    // Each question asks before something is lost: No is the default, and
    // closing the box answers No.
    ask = [this](const QString& title, const QString& text) {
        // Returns true only for Yes; any other answer counts as a refusal.
        return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // Tells cancelling apart from an empty entry. Cancel gives nullopt, while OK with nothing
    // typed gives an empty QString; callers act only when a value is present.
    ask_text = [this](const QString& title, const QString& label) -> std::optional<QString> {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, title, label, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    editors_ = new EditorSet(session_, this);
    setCentralWidget(editors_->Tabs());
    // Each typed change calls Touch on the session's editing state. This is skipped while no quest
    // is open.
    connect(editors_, &EditorSet::textTyped, this, [this] {
        if (session_)
            session_->Editing().Touch();
    });
    // A newly opened editor gets the current findings at once instead of waiting for the next
    // check.
    connect(editors_, &EditorSet::editorOpened, this, [this] { ShowCheck(); });

    outline_ = new OutlinePanel(this);
    AddDock(QStringLiteral("Outline"), outline_, Qt::LeftDockWidgetArea);
    problems_ = new ProblemsPanel(this);
    AddDock(QStringLiteral("Problems"), problems_, Qt::BottomDockWidgetArea);
    find_ = new FindMenus(session_, editors_, this);
    AddDock(QStringLiteral("Find Results"), find_->Results(), Qt::BottomDockWidgetArea);
    form_ = new LocationForm(this);
    // Its step box and buttons stay in sight below lists that scroll.
    AddDock(QStringLiteral("Location"), form_, Qt::RightDockWidgetArea);
    // A form edit is written back through ApplyLocationForm, which drops it if the cursor has
    // since moved to another location.
    connect(form_, &LocationForm::locationEdited, this,
            [this](const LocationModel& edited) { ApplyLocationForm(edited); });
    main_form_ = new MainFileForm(this);
    AddDock(QStringLiteral("Main File"), main_form_, Qt::LeftDockWidgetArea, true);
    connect(main_form_, &MainFileForm::headerEdited, this,
            [this](const QString& key, const QString& value) { SetHeaderKey(key, value); });
    connect(main_form_, &MainFileForm::startEdited, this,
            [this](int variable, const QString& value) { SetVariableStart(variable, value); });
    // False with an empty error means the rename was refused without a message: no such variable,
    // or no declaration found. In that case no box is shown.
    connect(main_form_, &MainFileForm::nameEdited, this, [this](int variable, const QString& name) {
        QString error;
        if (!RenameVariable(variable, name, &error) && !error.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Rename"), error);
    });
    connect(main_form_, &MainFileForm::variableAdded, this,
            [this](const QString& name, const QString& value) { AddVariableNamed(name, value); });
    connect(main_form_, &MainFileForm::variableRemoved, this,
            [this](int variable) { RemoveVariableAsked(variable); });
    connect(main_form_, &MainFileForm::resourceFileAdded, this,
            [this] { NewResourceFileDialog(); });
    connect(main_form_, &MainFileForm::resourceFileRenamed, this,
            [this](int index, const QString& name) {
                QString error;
                // RenameResourceFileTo also returns false with no error for a bad index or no open
                // quest, and then nothing is shown.
                if (!RenameResourceFileTo(index, name, &error) && !error.isEmpty())
                    QMessageBox::warning(this, QStringLiteral("Rename Resource File"), error);
            });
    connect(main_form_, &MainFileForm::resourceFileRemoved, this,
            [this](int index) { RemoveResourceFileAsked(index); });
    // A single-shot 150 ms timer for the Location and Main File forms. Each cursor move restarts
    // it, so the forms are rebuilt once the cursor rests rather than on every arrow key. ShowCheck
    // and refused resource renames start it too.
    form_timer_ = new QTimer(this);
    form_timer_->setSingleShot(true);
    form_timer_->setInterval(150);
    connect(form_timer_, &QTimer::timeout, this, [this] { ShowLocationForm(); });
    connect(editors_, &EditorSet::cursorMoved, form_timer_, [this] { form_timer_->start(); });
    AddPanes();
    connect(outline_, &OutlinePanel::placeChosen, this,
            [this](const QString& path, int line) { OpenAt(Bytes(path), line); });
    connect(outline_, &OutlinePanel::placeShown, this,
            [this](const QString& path, int line) { OpenAt(Bytes(path), line, false); });
    connect(problems_, &ProblemsPanel::placeChosen, this,
            [this](const QString& path, int line) { OpenAt(Bytes(path), line); });

    // Given to each session that ReadSession makes, so the quest is checked again 30 ms after the
    // last typed change.
    session_settings.check_delay = std::chrono::milliseconds(kEditDelayMs);

    panes_timer_ = new QTimer(this);
    panes_timer_->setSingleShot(true);
    panes_timer_->setInterval(kPanesDelayMs);
    // The panes hear of edits through this timer and of saves at once, through questSaved.
    connect(panes_timer_, &QTimer::timeout, this, [this] { panes::qt::QuestEdited(panes_); });
    connect(this, &StudioWindow::questSaved, this, [this] { panes::qt::QuestSaved(panes_); });

    // The two background checks get separate runners, so stopping or starting one leaves the
    // other's work alone.
    old_saves_runner_ = new CheckRunner(this);
    translations_runner_ = new CheckRunner(this);
    publisher_ = new PublishRunner(this);
    // The translations are judged against the quest as saved.
    connect(this, &StudioWindow::questSaved, this, [this] { CheckTranslations(); });
    // PublishTo opens the written page through this function rather than calling QDesktopServices
    // itself.
    open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    new DialogFocusKeeper(this);
    // The Go menu's commands and code fixes live in LanguageMenus. Its callback lets it re-read
    // the quest through RefreshNow after it changes text.
    language_ = new LanguageMenus(session_, editors_, problems_, this, [this] { RefreshNow(); });
    BuildMenus();
    // Shown while a quest is being read (OpenQuest): the reading cannot
    // tell how far it is, so the bar only moves.
    opening_progress_ = new QProgressBar(this);
    opening_progress_->setObjectName(QStringLiteral("OpeningProgress"));
    opening_progress_->setAccessibleName(QStringLiteral("Opening the quest"));
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
    opening_progress_->setRange(0, 0);
    opening_progress_->setMaximumWidth(160);
    opening_progress_->hide();
    statusBar()->addPermanentWidget(opening_progress_);
    statusBar()->showMessage(QStringLiteral("No quest open"));
    // Runs last, because the saved dock state is matched by object name against docks that must
    // already exist.
    RestoreLayout();
}

StudioWindow::~StudioWindow() = default;

// Each dock's object name is its title plus "Dock", so "Find Results" becomes "Find ResultsDock".
// AddPanes and CheckOldSaves find docks by exactly these names, and saved layouts match on them,
// so a changed title changes all of these.
QDockWidget* StudioWindow::AddDock(const QString& name, QWidget* content, Qt::DockWidgetArea area,
                                   bool scrolls) {
    auto* dock = new QDockWidget(name, this);
    dock->setObjectName(name + QStringLiteral("Dock"));
    dock->setAccessibleName(name);
    if (!scrolls) {
        dock->setWidget(content);
        addDockWidget(area, dock);
        return dock;
    }
    // A pane laid out for a roomy screen (the play window, the recording's
    // lists) would otherwise hold the whole window taller than a laptop's
    // screen; in a scroll area it scrolls instead.
    auto* scroll = new QScrollArea(dock);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // Up and down only: a form cut at its right edge would hide its buttons.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Horizontal scrolling is off, so the minimum width is the content's own minimum plus the
    // vertical bar's width, and the bar never covers the form. For example, a 300 px form beside a
    // 15 px bar gives 315 px.
    scroll->setMinimumWidth(content->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    dock->setWidget(scroll);
    addDockWidget(area, dock);
    return dock;
}

// The panes that play, map and judge the quest, each in its dock.
void StudioWindow::AddPanes() {
    // MakePanes builds the five panes over quest_source_. Of them, only Play is put in a scroll
    // area.
    panes_ = panes::qt::MakePanes(quest_source_, this);
    panes_.verdict->SetMaxStates(kVerdictStates);
    AddDock(QStringLiteral("Play"), panes_.play, Qt::RightDockWidgetArea, true);
    AddDock(QStringLiteral("Variables"), panes_.variables, Qt::RightDockWidgetArea);
    QDockWidget* map = AddDock(QStringLiteral("Map"), panes_.map, Qt::RightDockWidgetArea);
    QDockWidget* verdict =
        AddDock(QStringLiteral("Verdict"), panes_.verdict, Qt::BottomDockWidgetArea);
    QDockWidget* walkthroughs =
        AddDock(QStringLiteral("Walkthroughs"), panes_.walkthroughs, Qt::BottomDockWidgetArea);
    // The panes stack as tabs beside the editor and below it, Play and
    // Problems in front, so the editor keeps the most room.
    QDockWidget* play = findChild<QDockWidget*>(QStringLiteral("PlayDock"));
    QDockWidget* problems = findChild<QDockWidget*>(QStringLiteral("ProblemsDock"));
    // These lookups rely on the names AddDock gave. The Location, Find Results, Outline and Main
    // File docks were made in the constructor before this call.
    tabifyDockWidget(play, findChild<QDockWidget*>(QStringLiteral("VariablesDock")));
    tabifyDockWidget(play, map);
    tabifyDockWidget(play, findChild<QDockWidget*>(QStringLiteral("LocationDock")));
    tabifyDockWidget(problems, verdict);
    tabifyDockWidget(problems, walkthroughs);
    tabifyDockWidget(problems, findChild<QDockWidget*>(QStringLiteral("Find ResultsDock")));
    QDockWidget* outline = findChild<QDockWidget*>(QStringLiteral("OutlineDock"));
    tabifyDockWidget(outline, findChild<QDockWidget*>(QStringLiteral("Main FileDock")));
    // Raising picks the front tab of each stack: Outline over Main File, Play over Variables, Map
    // and Location, and Problems over Verdict, Walkthroughs and Find Results.
    outline->raise();
    play->raise();
    problems->raise();
    // These are starting sizes for a first run: Outline 280 px and Play 460 px wide, Problems 220
    // px high. RestoreLayout's saved state replaces them when one exists.
    resizeDocks({findChild<QDockWidget*>(QStringLiteral("OutlineDock")), play}, {280, 460},
                Qt::Horizontal);
    resizeDocks({problems}, {220}, Qt::Vertical);
    ConnectPane(panes_.play);
    ConnectPane(panes_.variables);
    ConnectPane(panes_.map);
    ConnectPane(panes_.verdict);
    ConnectPane(panes_.walkthroughs);
    // Only the map asks to pair exits. SetExitPair turns the request into edits of the quest's
    // files.
    connect(panes_.map, &panes::qt::MapPane::exitPairRequested, this,
            [this](int from, int direction, int to) { SetExitPair(from, direction, to); });
}

// Pane is any pane type that declares the signals openLocation(int) and openFileLine(QString,
// int). Both kinds of jump end in OpenAt.
template <typename Pane>
void StudioWindow::ConnectPane(Pane* pane) {
    connect(pane, &Pane::openLocation, this, [this](int number) { OpenLocation(number); });
    connect(pane, &Pane::openFileLine, this, [this](const QString& path, int line) {
        // lexically_normal folds spellings such as "q/./a.txt" or "q/x/../a.txt" into "q/a.txt"
        // without touching the disk, so one file reaches OpenAt under one path.
        OpenAt(std::filesystem::path(Bytes(path)).lexically_normal().string(), line);
    });
}

void StudioWindow::OpenLocation(int number) {
    // Location numbers are 16-bit, so the range check comes before the cast. For example, 40000 is
    // dropped instead of wrapping to -25536 and opening a different location.
    if (!session_ || number < -32768 || number > 32767)
        return;
    // A number the quest does not define, or one whose section is missing, opens nothing.
    // Otherwise the editor jumps to the section's line in the file that holds it.
    const auto file = session_->Quest().LocationFile(static_cast<std::int16_t>(number));
    if (!file)
        return;
    const quest::QuestFile& quest_file = session_->Quest().File(*file);
    if (const quest::Section* section =
            session_->Quest().Location(static_cast<std::int16_t>(number)))
        OpenAt(session_->PathOf(quest_file.name), section->line);
}

void StudioWindow::RestoreLayout() {
    QSettings settings;
    // With no saved geometry, as on a first run, the window takes 1360 x 860, shrunk to the
    // screen's free area. On a 1280 x 800 area it becomes 1280 x 800; on a 1920 x 1040 area it
    // stays 1360 x 860.
    if (!restoreGeometry(settings.value(QStringLiteral("studio/geometry")).toByteArray()))
        resize(QSize(1360, 860).boundedTo(screen()->availableGeometry().size()));
    // An empty or unreadable saved state leaves the arrangement that AddPanes made.
    restoreState(settings.value(QStringLiteral("studio/docks")).toByteArray());
    // Light is the default. SetDark also ticks the View menu's Dark entry to match.
    SetDark(settings.value(QStringLiteral("studio/dark"), false).toBool());
}

void StudioWindow::BuildMenus() {
    // A thin wrapper, so each entry below needs only menu, text, keys, object name and slot. The
    // object names let other code find actions, as SetDark finds "Dark".
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& keys,
                            const char* name, auto slot) {
        return AddMenuAction(this, menu, text, keys, name, slot);
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&New Quest..."), QKeySequence::New, "NewQuest",
        [this] { NewQuestDialog(); });
    add(file, QStringLiteral("&Open Quest..."), QKeySequence::Open, "OpenQuest",
        [this] { OpenQuestDialog(); });
    add(file, QStringLiteral("New &Resource File..."), QKeySequence(QStringLiteral("Ctrl+Alt+N")),
        "NewResourceFile", [this] { NewResourceFileDialog(); });
    add(file, QStringLiteral("&Save"), QKeySequence::Save, "Save",
        [this] { Save(CurrentEditor()); });
    add(file, QStringLiteral("Save A&ll"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), "SaveAll",
        [this] { SaveAll(); });
    add(file, QStringLiteral("&Publish..."), QKeySequence(QStringLiteral("Ctrl+Shift+P")),
        "Publish", [this] { Publish(); });
    file->addSeparator();
    add(file, QStringLiteral("&Quit"), QKeySequence::Quit, "Quit", [this] { close(); });

    // The command line's checks of the saved quest, listed in Problems.
    QMenu* checks = menuBar()->addMenu(QStringLiteral("&Check"));
    add(checks, QStringLiteral("Check &Old Saves..."), QKeySequence(), "CheckOldSaves",
        [this] { CheckOldSavesDialog(); });
    add(checks, QStringLiteral("Check &Translations"), QKeySequence(), "CheckTranslations",
        [this] { CheckTranslations(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("&Undo"), QKeySequence::Undo, "Undo", [this] { Undo(); });
    add(edit, QStringLiteral("&Redo"), QKeySequence::Redo, "Redo", [this] {
        if (QuestEditor* editor = editors_->Current())
            editor->redo();
    });
    find_->AddTo(edit);
    edit->addSeparator();
    add(edit, QStringLiteral("&Filter Outline"), QKeySequence(QStringLiteral("Ctrl+Shift+O")),
        "FilterOutline", [this] { outline_->Filter()->setFocus(); });

    QMenu* structure = menuBar()->addMenu(QStringLiteral("&Structure"));
    // The structure edits that ask for one line of text first: the menu
    // entry, its keys and object name, the box's title and label, the edit.
    struct AskedEdit {
        const char* text;
        const char* keys;
        const char* name;
        const char* title;
        const char* label;
        bool (StudioWindow::*edit)(const QString&);
        // Whether the edit can be made where the cursor is, asked before the
        // text is (null: always asked).
        bool (StudioWindow::*ready)();
        const char* refused;  // the status line when the edit cannot be made there
    };
    // The array is static so that it outlives BuildMenus. Each entry's lambda keeps a reference to
    // its own entry and reads it every time the menu is used.
    static const AskedEdit kAskedEdits[] = {
        {"&New Location...", "Ctrl+Alt+L", "NewLocation", "New Location",
         "Title:", &StudioWindow::NewLocation, nullptr,
         "No location can be added: the quest lists no resource file, or every number is taken."},
        {"Add &Text...", "Ctrl+Alt+T", "AddText", "Add Text", "Text:", &StudioWindow::AddTextHere,
         &StudioWindow::CanEditLocationHere, "Put the cursor in a location first."},
        {"Add &Action...", "Ctrl+Alt+A", "AddAction", "Add Action",
         "Action:", &StudioWindow::AddActionHere, &StudioWindow::CanEditLocationHere,
         "Put the cursor in a location first."},
        {"Add &Step...", "Ctrl+Alt+S", "AddStep", "Add Step", "Step:", &StudioWindow::AddStepHere,
         &StudioWindow::CanAddStepHere,
         "Put the cursor on an action's line or in its steps first."},
    };
    // New Location has no ready check, so its refusal line appears only when the edit itself fails
    // after the title is typed.
    for (const AskedEdit& asked : kAskedEdits) {
        add(structure, QString::fromUtf8(asked.text), QKeySequence(QString::fromUtf8(asked.keys)),
            asked.name, [this, &asked] {
                // Refused before the box opens, so that nothing typed is lost.
                if (asked.ready && !(this->*asked.ready)()) {
                    statusBar()->showMessage(QString::fromUtf8(asked.refused));
                    return;
                }
                const std::optional<QString> text =
                    ask_text(QString::fromUtf8(asked.title), QString::fromUtf8(asked.label));
                // Cancelling the box gives nullopt and does nothing. A typed text that the edit
                // still turns down shows the entry's refusal line.
                if (text && !(this->*asked.edit)(*text))
                    statusBar()->showMessage(QString::fromUtf8(asked.refused));
            });
    }
    // -1 moves the action at the cursor one place up and 1 moves it one place down. MoveActionHere
    // returns false when the cursor is on no action.
    add(structure, QStringLiteral("Move Action &Up"), QKeySequence(QStringLiteral("Ctrl+Alt+Up")),
        "MoveActionUp", [this] { MoveActionHere(-1); });
    add(structure, QStringLiteral("Move Action &Down"),
        QKeySequence(QStringLiteral("Ctrl+Alt+Down")), "MoveActionDown",
        [this] { MoveActionHere(1); });
    add(structure, QStringLiteral("&Delete"), QKeySequence(QStringLiteral("Ctrl+Alt+Del")),
        "DeleteHere", [this] { DeleteHere(); });

    // Menus appear in the order they are added, so the Go menu sits between Structure and View.
    language_->AddGoMenu();

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // The entry's checked state is passed to SetDark. When the mode is set from elsewhere, such as
    // RestoreLayout, SetDark keeps the tick in step.
    QAction* dark = add(view, QStringLiteral("&Dark"), QKeySequence(QStringLiteral("Ctrl+Alt+D")),
                        "Dark", [this](bool on) { SetDark(on); });
    dark->setCheckable(true);
    view->addSeparator();
    // Lists only the docks that exist at this moment, which is why BuildMenus runs after every
    // AddDock. Each entry shows or hides its dock.
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        view->addAction(dock->toggleViewAction());
}

// An empty main_file means the folder is searched for a main file. On failure, error (when given)
// says why and the open quest stays. An exception from the reading leaves this method before
// anything of the old quest is closed.
bool StudioWindow::OpenQuest(const std::string& dir, const std::string& main_file, QString* error) {
    std::string main = main_file;
    if (main.empty()) {
        const auto found = language::FindMainFile(dir);
        if (!found) {
            if (error)
                *error = QStringLiteral(
                             "%1 holds no quest main file (a .txt with <HEADER> and "
                             "<RESFILES>).")
                             .arg(Utf8(dir));
            return false;
        }
        main = *found;
    }
    // ReadWhileAnswering keeps the event loop running, so a menu could ask for another quest while
    // one is being read. This flag turns the second request away.
    if (opening_) {
        if (error)
            *error = QStringLiteral("Another quest is being opened.");
        return false;
    }
    // The quest is read before anything is closed. If the reading throws, the exception leaves
    // here with the old quest and its editors still in place.
    std::unique_ptr<StudioSession> read = ReadWhileAnswering(dir, main);
    editors_->CloseAll();
    // The last quest's checks, running or done, are not this one's.
    old_saves_runner_->Stop();
    translations_runner_->Stop();
    session_ = std::move(read);
    StartSession();
    // Nothing of the last quest stays on show.
    outline_->ClearFilter();
    panes::qt::QuestOpened(panes_);
    // The panes read the quest for themselves: they follow once the window
    // shows it.
    panes_timer_->start();
    setWindowTitle(QStringLiteral("%1 - Morvane Studio").arg(Utf8(main)));
    ShowCheck();
    // The main file opens at its first line. CheckTranslations then starts on the new quest's
    // folder.
    OpenAt(session_->PathOf(main), 1);
    CheckTranslations();
    return true;
}

namespace {

// The quest in `dir` read and checked, with its Outline made: all that
// opening costs before the window shows it. Plain C++ on a thread of its
// own; the window takes the session once it is done.
std::unique_ptr<StudioSession> ReadSession(const std::string& dir, const std::string& main,
                                           const language::SessionSettings& settings) {
    // Refresh reads and checks the quest. Calling Outline here builds it on the worker thread, so
    // the first Outline panel does not pay for it on the window's thread.
    auto session = std::make_unique<StudioSession>(dir, main, settings);
    session->Refresh();
    session->Outline();  // kept in the session's cache for the Outline panel
    return session;
}

}  // namespace

std::unique_ptr<StudioSession> StudioWindow::ReadWhileAnswering(const std::string& dir,
                                                                const std::string& main) {
    // Cleared again before any result or exception leaves, so a failed reading does not block the
    // next OpenQuest.
    opening_ = true;
    const QString name = Utf8(std::filesystem::path(main).filename().string());
    statusBar()->showMessage(
        QStringLiteral("Opening %1: reading and checking the quest...").arg(name));
    opening_progress_->show();
    editors_->Tabs()->setEnabled(false);  // the old quest's editors are about to go
    // The reading runs on a thread of its own while this loop goes on
    // painting and answering; callers still find the quest open on return.
    QEventLoop wait;
    std::unique_ptr<StudioSession> read;
    std::exception_ptr failure;
    // The thread captures these locals by reference. The join below makes sure the thread has
    // ended before they go out of scope.
    std::thread reader([&] {
        try {
            read = ReadSession(dir, main, session_settings);
        } catch (...) {
            failure = std::current_exception();
        }
        // Quit is posted to the loop's own thread rather than called from the worker. If the
        // reading ends before exec starts, the queued call waits and quits the loop as soon as it
        // runs, so the window never waits forever.
        QMetaObject::invokeMethod(
            &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec();
    // join follows the loop's end, so by now the thread has finished writing read and failure.
    reader.join();
    editors_->Tabs()->setEnabled(true);
    opening_progress_->hide();
    opening_ = false;
    // Rethrown on the window's thread only after the bar is hidden, the tabs are enabled and
    // opening_ is cleared.
    if (failure)
        std::rethrow_exception(failure);
    return read;
}

QuestEditor* StudioWindow::EditorFor(const std::string& path) {
    return editors_->EditorFor(path);
}

QuestEditor* StudioWindow::CurrentEditor() const {
    return editors_->Current();
}

void StudioWindow::OpenAt(const std::string& path, int line, bool focus) {
    editors_->OpenAt(path, line, focus);
}

// HandOverTyped passes the editors' newest text to the session first, so Refresh reads what is on
// screen. The structure edits call this before measuring positions and again after writing.
void StudioWindow::RefreshNow() {
    if (!session_)
        return;
    editors_->HandOverTyped();
    session_->Refresh();  // the session's Checked stage shows it
}

void StudioWindow::ShowCheck(bool say_count) {
    if (!session_)
        return;
    // Problems gets AllFindings. The editors' marks come only from Findings and ExploreFindings,
    // grouped by the path of each finding's file.
    const std::vector<quest::Finding> all = session_->AllFindings();
    problems_->Show(all, session_->Dir());
    outline_->Show(session_->Outline());
    std::map<std::string, std::vector<quest::Finding>> by_path;
    for (const auto* findings : {&session_->Findings(), &session_->ExploreFindings()}) {
        for (const quest::Finding& finding : *findings)
            by_path[session_->PathOf(finding.file)].push_back(finding);
    }
    editors_->ShowCheck(std::move(by_path));
    // The forms are rebuilt as well, after form_timer_'s short delay.
    form_timer_->start();
    // A count on show follows the findings that came later (the
    // exploration's); another message, such as where a file was saved,
    // stays.
    const QString shown = statusBar()->currentMessage();
    // For example, "3 problems" is replaced by the new count even when say_count is false. "Saved
    // a.txt" stays unless say_count is true.
    const bool shows_count = shown == QStringLiteral("No problems") ||
                             shown.endsWith(QStringLiteral(" problem")) ||
                             shown.endsWith(QStringLiteral(" problems"));
    if (!say_count && !shows_count)
        return;
    const std::size_t count = all.size();
    statusBar()->showMessage(count == 0   ? QStringLiteral("No problems")
                             : count == 1 ? QStringLiteral("1 problem")
                                          : QStringLiteral("%1 problems").arg(count));
}

// Saves through the session's document for the editor's path. On failure the editor stays modified
// and a box names the error. A save that returns a warning still counts as saved.
bool StudioWindow::Save(QuestEditor* editor) {
    if (!editor || !session_)
        return false;
    std::string error;
    std::string warning;
    QuestDocument& document = session_->Document(editor->Path());
    if (!document.Save(editor->Utf8Text(), &error, &warning)) {
        QMessageBox::warning(
            this, QStringLiteral("Save"),
            QStringLiteral("%1 was not saved: %2").arg(Utf8(editor->Path()), Utf8(error)));
        return false;
    }
    editor->setModified(false);
    statusBar()->showMessage(warning.empty() ? QStringLiteral("Saved %1").arg(Utf8(editor->Path()))
                                             : QStringLiteral("Saved, but %1").arg(Utf8(warning)));
    // Triggers the panes' saved-quest update and a new translation check.
    emit questSaved();
    return true;
}

bool StudioWindow::SaveAll() {
    bool all = true;
    for (auto& [path, editor] : editors_->Editors()) {
        // Save runs before the && so that one failed file does not skip saving the rest. all only
        // records whether every save worked.
        if (editor->isModified())
            all = Save(editor) && all;
    }
    return all;
}

void StudioWindow::CheckDisk(const std::vector<std::string>& paths) {
    if (!session_)
        return;
    // Each changed path goes to EditorSet::TakeFromDisk together with ask, for any question about
    // the editor's text.
    for (const std::string& path : paths)
        editors_->TakeFromDisk(path, ask);
    // The session checks the quest next. The translations are judged
    // against the files on the disk, which changed: a judgement made
    // before the change would stay on show.
    CheckTranslations();
}

void StudioWindow::Undo() {
    // In the Play pane, Undo takes back the last move of the game.
    if (panes_.play && panes_.play->isAncestorOf(QApplication::focusWidget())) {
        panes_.play->undo();
        return;
    }
    editors_->Undo();
}

void StudioWindow::closeEvent(QCloseEvent* event) {
    if (editors_->AnyModified()) {
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Quit"), QStringLiteral("Save the changed files first?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Cancel keeps the window open, and so does Save when any file fails to save. Discard
        // closes without saving.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !SaveAll())) {
            event->ignore();
            return;
        }
    }
    // The layout and mode are stored only when the window really closes, for RestoreLayout to read
    // on the next start.
    QSettings settings;
    settings.setValue(QStringLiteral("studio/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("studio/docks"), saveState());
    settings.setValue(QStringLiteral("studio/dark"), dark_);
    event->accept();
}

// The palette goes to the whole application, so every widget follows. The editors get their own
// call because their lexer keeps its own light and dark colours.
void StudioWindow::SetDark(bool dark) {
    dark_ = dark;
    QApplication::setPalette(StudioPalette(dark));
    editors_->SetDark(dark);
    if (QAction* action = findChild<QAction*>(QStringLiteral("Dark")))
        action->setChecked(dark);
}

// Returns the cursor's place as the language code sees it. It is empty with no editor, no quest,
// or when the editor's file is not one of the workspace's files.
std::optional<language::Cursor> StudioWindow::CursorLineHere() const {
    QuestEditor* editor = CurrentEditor();
    if (!editor || !session_)
        return std::nullopt;
    const quest::QuestFile* file = session_->Workspace().FileAt(editor->Path());
    if (!file)
        return std::nullopt;
    return language::CursorOnLine(session_->Workspace(), *file, editor->CursorLine());
}

// path is filled only when a place is found, with the current editor's path.
std::optional<StructurePlace> StudioWindow::PlaceHere(std::string* path) const {
    const auto cursor = CursorLineHere();
    if (!cursor)
        return std::nullopt;
    if (path)
        *path = CurrentEditor()->Path();
    return PlaceAt(*cursor);
}

std::optional<std::int16_t> StudioWindow::LocationAtCursor(std::string* path) const {
    const auto place = PlaceHere(path);
    return place ? place->location : std::nullopt;
}

// Gives two functions: the first maps a file name to its path, the second gives a path's current
// bytes and line break. The current bytes are the editor's text when one is open, otherwise the
// disk's.
QuestTextSource StudioWindow::Texts() {
    return {
        [this](const std::string& name) { return session_->PathOf(name); },
        [this](const std::string& path) {
            return FileText{session_->CurrentBytes(path), session_->Document(path).GetLineBreak()};
        }};
}

// Returns the main file's current bytes with its encoding and line break, for the main-file edits
// below.
MainFileText StudioWindow::MainText() {
    const std::string path = session_->PathOf(session_->MainFile());
    const QuestDocument& document = session_->Document(path);
    return {session_->CurrentBytes(path), document.GetEncoding(), document.GetLineBreak()};
}

// Edits the location at the cursor: reads it from the current bytes, lets edit change the model,
// then writes the model back. If edit returns false the edit is refused. With write false nothing
// is written, which lets menu entries test whether the edit could be made.
bool StudioWindow::EditLocationHere(const std::function<bool(LocationModel&)>& edit, bool write) {
    RefreshNow();
    std::string path;
    const auto number = LocationAtCursor(&path);
    if (!number)
        return false;
    const std::string bytes = session_->CurrentBytes(path);
    std::optional<LocationModel> location = ReadLocation(bytes, *number);
    if (!location || !edit(*location))
        return false;
    if (!write)
        return true;
    // The cursor's line is restored after the bytes are replaced, so the editor stays where it
    // was.
    const int line = CurrentEditor()->CursorLine();
    editors_->ApplyBytes(path,
                         WriteLocation(bytes, *location, session_->Document(path).GetLineBreak()));
    CurrentEditor()->GoToLine(line);
    RefreshNow();
    return true;
}

bool StudioWindow::NewLocation(const QString& title) {
    if (!session_)
        return false;
    RefreshNow();
    // Returns the lowest free number, or nothing when every number is taken.
    const auto number = NextFreeLocation(session_->Quest());
    if (!number)
        return false;
    // Into the current file when it is a resource file, else the first one.
    std::string path;
    if (QuestEditor* editor = CurrentEditor();
        editor && editor->Path() != session_->PathOf(session_->MainFile()))
        path = editor->Path();
    else if (!session_->Quest().resources.empty())
        path = session_->PathOf(session_->Quest().resources.front().name);
    else
        return false;
    const QuestDocument& document = session_->Document(path);
    LocationModel location;
    location.number = *number;
    // The title is typed in UTF-8 but stored in the target file's own encoding.
    location.title = language::FromUtf8(Bytes(title), document.GetEncoding());
    const std::string bytes = session_->CurrentBytes(path);
    // The new location's bytes come from WriteLocation over the file's current bytes, using the
    // file's line break.
    editors_->ApplyBytes(path, WriteLocation(bytes, location, document.GetLineBreak()));
    RefreshNow();
    // After the re-read, the new section is looked up by its header key and the editor jumps to
    // it. If it cannot be found, the edit still counts as made.
    if (const quest::QuestFile* file = session_->Workspace().FileAt(path)) {
        if (const quest::Section* section = file->Find(keys::LocHeader(*number)))
            OpenAt(path, section->line);
    }
    return true;
}

bool StudioWindow::AddTextHere(const QString& text) {
    return EditLocationHere(
        [&](LocationModel& location) { return AddText(location, Bytes(text)); });
}

bool StudioWindow::AddActionHere(const QString& text) {
    return EditLocationHere(
        [&](LocationModel& location) { return AddAction(location, Bytes(text)); });
}

bool StudioWindow::AddStepHere(const QString& step) {
    return AddStepEdit(Bytes(step), true);
}

// The same code decides both cases: CanAddStepHere runs the edit with an empty step and no
// writing, so the menu's test and the real edit cannot disagree.
bool StudioWindow::CanAddStepHere() {
    return AddStepEdit(std::string(), false);
}

bool StudioWindow::AddStepEdit(const std::string& step, bool write) {
    RefreshNow();
    const auto place = PlaceHere();
    // The action comes from the cursor's place. With no action at the cursor, no step is added.
    const auto action = place ? place->action : std::nullopt;
    return action &&
           EditLocationHere(
               [&](LocationModel& location) { return studio::AddStep(location, *action, step); },
               write);
}

// Any location at the cursor passes, because this edit accepts every model.
bool StudioWindow::CanEditLocationHere() {
    return EditLocationHere([](LocationModel&) { return true; }, false);
}

bool StudioWindow::MoveActionHere(int by) {
    RefreshNow();
    const auto place = PlaceHere();
    const auto action = place ? place->action : std::nullopt;
    return action && EditLocationHere([&](LocationModel& location) {
               return MoveAction(location, *action, by);
           });
}

// Delete: what goes is the structure commands' answer for the cursor's
// line; a whole location only when the author says yes.
bool StudioWindow::DeleteHere() {
    if (!session_)
        return false;
    RefreshNow();
    std::string path;
    const auto place = PlaceHere(&path);
    // DeletionAt decides what the cursor's line stands for. If it stands for nothing, there is
    // nothing to delete.
    const auto deletion = place ? DeletionAt(*place) : std::nullopt;
    if (!deletion)
        return false;
    // An empty question means the deletion needs no confirmation.
    if (const std::string question = DeletionQuestion(*deletion);
        !question.empty() && !ask(QStringLiteral("Delete"), Utf8(question)))
        return false;
    const auto bytes = ApplyDeletion(session_->CurrentBytes(path), *deletion,
                                     session_->Document(path).GetLineBreak());
    if (!bytes)
        return false;
    const int line = CurrentEditor()->CursorLine();
    editors_->ApplyBytes(path, *bytes);
    // After a whole location goes, its lines are gone, so the cursor is not put back on the old
    // line number.
    if (deletion->what != Deletion::What::kLocation)
        CurrentEditor()->GoToLine(line);
    RefreshNow();
    return true;
}

bool StudioWindow::SetExitPair(int from, int direction, int to) {
    if (!session_)
        return false;
    RefreshNow();
    // A refusal needs no word: the map offers pairs of the places it shows.
    const Changes changes = ExitPairChanges(session_->Quest(), Texts(), from, direction, to);
    if (changes.files.empty())
        return false;
    editors_->ApplyChanges(changes);
    RefreshNow();
    return true;
}

// The find commands live in FindMenus; these methods only forward to it.
FindDialog* StudioWindow::Finder() const {
    return find_->Dialog();
}

QTreeWidget* StudioWindow::FindResults() const {
    return find_->Results();
}

bool StudioWindow::FindNext(bool forward) {
    return find_->FindNext(forward);
}

bool StudioWindow::ReplaceHere() {
    return find_->ReplaceHere();
}

std::size_t StudioWindow::ReplaceAllHere() {
    return find_->ReplaceAllHere();
}

std::size_t StudioWindow::FindInFiles() {
    return find_->FindInFiles();
}

// The language commands live in LanguageMenus; these methods only forward to it.
void StudioWindow::OpenLocation(const language::Location& place) {
    language_->OpenLocation(place);
}

bool StudioWindow::GoToDefinition() {
    return language_->GoToDefinition();
}

std::vector<language::Location> StudioWindow::ReferencesHere() {
    return language_->ReferencesHere();
}

void StudioWindow::ApplyFileEdits(const language::FileEdits& edits) {
    language_->ApplyFileEdits(edits);
}

bool StudioWindow::RenameHere(const QString& new_name, QString* error) {
    return language_->RenameHere(new_name, error);
}

std::vector<language::CodeAction> StudioWindow::FixesHere() {
    return language_->FixesHere();
}

void StudioWindow::ShowLocationForm() {
    if (!session_)
        return;
    // The main file form, from the main file as it stands.
    std::map<std::string, std::string> header;
    const quest::QuestFile& main = session_->Quest().main;
    // Seven header keys are read from the section keys::kHeader finds and converted from the main
    // file's encoding to UTF-8. A main file without that section gives an empty header.
    if (const quest::Section* section = main.Find(keys::kHeader)) {
        const language::Encoding encoding = session_->Workspace().MapOf(main).GetEncoding();
        for (const std::string_view key :
             {keys::kName, keys::kAuthor, keys::kBPSlots, keys::kVarShowed, keys::kVarPt,
              keys::kMaxPt, keys::kAbout})
            header[std::string(key)] = language::ToUtf8(section->Value(key), encoding);
    }
    main_form_->Show(header, session_->Outline());
    std::string path;
    const auto number = LocationAtCursor(&path);
    std::optional<LocationModel> location;
    std::vector<std::vector<std::string>> meanings;
    // With the cursor outside any location the form shows nothing. Step meanings are computed from
    // the model before its texts are converted to UTF-8.
    if (number) {
        const language::Encoding encoding = session_->Document(path).GetEncoding();
        if (auto read = ReadLocation(session_->CurrentBytes(path), *number)) {
            meanings = StepMeaningsOf(session_->Workspace(), path, *read);
            location = ConvertTexts(std::move(*read), [encoding](const std::string& bytes) {
                return language::ToUtf8(bytes, encoding);
            });
        }
    }
    form_->Show(location, session_->Outline(), meanings);
}

// The form's edits are written only while the cursor still stands in the location the form shows.
// An edit of location 12 that arrives after the cursor moved to 13 is dropped.
bool StudioWindow::ApplyLocationForm(const LocationModel& edited) {
    RefreshNow();
    std::string path;
    const auto number = LocationAtCursor(&path);
    const std::optional<LocationModel>& shown = form_->Shown();
    if (!number || !shown || *number != edited.number)
        return false;
    const QuestDocument& document = session_->Document(path);
    const language::Encoding encoding = document.GetEncoding();
    const LocationModel wanted = ConvertTexts(
        edited, [encoding](const std::string& utf8) { return language::FromUtf8(utf8, encoding); });
    const std::optional<std::string> bytes =
        WithLocationForm(session_->CurrentBytes(path), wanted, document.GetLineBreak());
    // An unchanged result writes nothing, so the editor's text is not replaced.
    if (!bytes || *bytes == session_->CurrentBytes(path))
        return false;
    const int line = CurrentEditor()->CursorLine();
    // The keyboard stays in the form (a step button pressed again moves
    // the step again); the editor's cursor stays on its line.
    QWidget* focus = QApplication::focusWidget();
    editors_->ApplyBytes(path, *bytes);
    CurrentEditor()->GoToLine(line);
    if (focus && form_->isAncestorOf(focus))
        focus->setFocus();
    RefreshNow();
    return true;
}

// Every main-file edit ends here. Unchanged bytes return false without touching the editor.
bool StudioWindow::EditMainFile(const std::function<std::string(const MainFileText&)>& edit) {
    const MainFileText main = MainText();
    const std::string edited = edit(main);
    if (edited == main.bytes)
        return false;
    editors_->ApplyBytes(session_->PathOf(session_->MainFile()), edited);
    RefreshNow();
    return true;
}

// Variables are numbered from 1: with three variables, 1 to 3 pass and 0 or 4 do not. The callers
// index the list with variable - 1.
bool StudioWindow::HasVariable(int variable) const {
    return session_ && variable >= 1 &&
           variable <= static_cast<int>(session_->Quest().variables.size());
}

bool StudioWindow::SetHeaderKey(const QString& key, const QString& value) {
    if (!session_)
        return false;
    RefreshNow();
    return EditMainFile(
        [&](const MainFileText& main) { return WithHeaderKey(main, Bytes(key), Bytes(value)); });
}

bool StudioWindow::SetVariableStart(int variable, const QString& value) {
    if (!HasVariable(variable))
        return false;
    RefreshNow();
    return EditMainFile([&](const MainFileText& main) {
        return WithVariableStart(main, session_->Quest(), variable, Bytes(value));
    });
}

bool StudioWindow::RenameVariable(int variable, const QString& name, QString* error) {
    if (!HasVariable(variable))
        return false;
    RefreshNow();
    const std::string path = session_->PathOf(session_->MainFile());
    // The rename starts at the declaration.
    const auto at = VariableDeclaration(session_->Quest(), variable);
    if (!at)
        return false;
    // A Refusal from RenameEdits or ApplyFileEdits is put into error. The form is then rebuilt so
    // its name field shows the name still in the file.
    try {
        ApplyFileEdits(RenameEdits(session_->Workspace(), path, *at, Bytes(name)));
        return true;
    } catch (const language::Refusal& refusal) {
        if (error)
            *error = Utf8(refusal.what());
        ShowLocationForm();
        return false;
    }
}

bool StudioWindow::AddVariableNamed(const QString& name, const QString& value) {
    if (!session_)
        return false;
    RefreshNow();
    return EditMainFile([&](const MainFileText& main) {
        return WithNewVariable(main, session_->Quest(), Bytes(name), Bytes(value));
    });
}

bool StudioWindow::RemoveVariableAsked(int variable) {
    if (!HasVariable(variable))
        return false;
    RefreshNow();
    const language::Encoding encoding =
        session_->Workspace().MapOf(session_->Quest().main).GetEncoding();
    // The question names the variable in UTF-8, converted from the main file's encoding, and lists
    // its uses.
    const std::string name = language::ToUtf8(
        session_->Quest().variables[static_cast<std::size_t>(variable - 1)].name, encoding);
    const std::string question =
        RemovalQuestion(name, VariableUses(session_->Workspace(), variable), session_->Dir());
    if (!question.empty() && !ask(QStringLiteral("Remove Variable"), Utf8(question)))
        return false;
    return EditMainFile([&](const MainFileText& main) {
        return RemoveVariable(main.bytes, session_->Quest(), variable, main.line_break);
    });
}

void StudioWindow::NewQuestDialog() {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("New Quest: an "
                                                                               "empty folder"));
    // Cancelling the folder or the name ends quietly. Only a failure to create or open the quest
    // shows a box.
    if (dir.isEmpty())
        return;
    const std::optional<QString> name =
        ask_text(QStringLiteral("New Quest"), QStringLiteral("The quest's name:"));
    QString error;
    if (name && !NewQuest(dir, *name, &error))
        QMessageBox::warning(this, QStringLiteral("New Quest"), error);
}

bool StudioWindow::NewQuest(const QString& dir, const QString& name, QString* error) {
    std::string why;
    // error must not be null: it is written whenever creation fails.
    if (!CreateNewQuest(Bytes(dir), Bytes(name), &why)) {
        *error = Utf8(why);
        return false;
    }
    if (!OpenQuest(Bytes(dir), kNewMainFile, error))
        return false;
    // The manual's first steps are in both files: the resource file's tab
    // stands beside the main file's, the main file in front.
    EditorFor(session_->PathOf(kNewResourceFile));
    OpenAt(session_->PathOf(kNewMainFile), 1);
    return true;
}

void StudioWindow::NewResourceFileDialog() {
    if (!session_) {
        statusBar()->showMessage(QStringLiteral("Open a quest first."));
        return;
    }
    const std::optional<QString> name =
        ask_text(QStringLiteral("New Resource File"), QStringLiteral("The file's name:"));
    QString error;
    if (name && !NewResourceFile(*name, &error))
        QMessageBox::warning(this, QStringLiteral("New Resource File"), error);
}

// Changes the main file on disk and in its editor together. edit is applied to the disk's bytes,
// which are written, and then to the editor's current bytes, so unsaved typing survives while the
// disk gets only this change. If the editor had no unsaved changes, it is marked unmodified again
// because it now matches the disk.
bool StudioWindow::EditMainFileAndDisk(
    const std::function<std::string(const std::string&, LineBreak)>& edit, QString* error) {
    const std::string path = session_->PathOf(session_->MainFile());
    QuestEditor* editor = EditorFor(path);
    QuestDocument& document = session_->Document(path);
    const bool unsaved = editor->isModified();
    // The text's bytes are read before the disk's change is adopted: without
    // an editor's text they are the disk's.
    const std::string text = session_->CurrentBytes(path);
    const std::string disk = edit(document.DiskBytes(), document.GetLineBreak());
    const shared::WriteResult written = shared::WriteFileAtomically(path, disk);
    // A write that failed after the file was already replaced still counts as written.
    if (!written.ok && !written.replaced) {
        *error = Utf8(path + " was not written: " + written.error);
        return false;
    }
    // Adopt records the new disk bytes as the document's saved state.
    document.Adopt(disk);
    editors_->ApplyBytes(path, edit(text, document.GetLineBreak()));
    if (!unsaved)
        editor->setModified(false);
    RefreshNow();
    return true;
}

void StudioWindow::CloseFile(const std::string& path) {
    // Both the editor and the session's document for the path are dropped.
    editors_->Close(path);
    session_->Forget(path);
}

bool StudioWindow::NewResourceFile(const QString& typed, QString* error) {
    if (!session_)
        return false;
    RefreshNow();
    // The typed name becomes a file name through ResourceFileName and is checked against the
    // quest's list before anything is created.
    const std::string name = ResourceFileName(Bytes(typed));
    if (const std::string refusal = ResourceNameRefusal(session_->Quest(), name);
        !refusal.empty()) {
        *error = Utf8(refusal);
        return false;
    }
    const std::string path = session_->PathOf(name);
    std::string why;
    if (!CreateResourceFile(path, &why)) {
        *error = Utf8(why);
        return false;
    }
    // The list in the main file uses the main file's encoding, so the name is converted before it
    // is added.
    const std::string listed = InMainFileEncoding(name);
    if (!EditMainFileAndDisk(
            [&](const std::string& bytes, LineBreak line_break) {
                return AddResourceFile(bytes, listed, line_break);
            },
            error)) {
        std::error_code code;
        // The error_code overload keeps a failed removal from throwing. The file just created is
        // removed so that a failed listing leaves nothing behind.
        std::filesystem::remove(path, code);
        return false;
    }
    OpenAt(path, 1);
    return true;
}

// Needs an open quest. Converts a UTF-8 name into the bytes the main file's list uses.
std::string StudioWindow::InMainFileEncoding(const std::string& utf8) {
    return language::FromUtf8(
        utf8, session_->Document(session_->PathOf(session_->MainFile())).GetEncoding());
}

bool StudioWindow::RenameResourceFileTo(int index, const QString& typed, QString* error) {
    // Resource files are numbered from 1, as in the Main File form. Each refusal below restarts
    // form_timer_ so the form shows the old name again.
    if (!session_ || index < 1 || index > static_cast<int>(session_->Quest().resources.size()))
        return false;
    RefreshNow();
    const std::string old_path =
        session_->PathOf(session_->Quest().resources[static_cast<std::size_t>(index - 1)].name);
    const std::string name = ResourceFileName(Bytes(typed));
    if (const std::string refusal = ResourceNameRefusal(session_->Quest(), name);
        !refusal.empty()) {
        *error = Utf8(refusal);
        form_timer_->start();  // the list shows the old name again
        return false;
    }
    QuestEditor* open = editors_->Find(old_path);
    // A file with unsaved changes is refused, so the author saves it first.
    if (open && open->isModified()) {
        *error = QStringLiteral("Save %1 first: it has changes not yet saved.")
                     .arg(Utf8(std::filesystem::path(old_path).filename().string()));
        form_timer_->start();
        return false;
    }
    const bool was_open = open != nullptr;
    const std::string new_path = session_->PathOf(name);
    std::string why;
    if (!RenameQuestFile(old_path, new_path, &why)) {
        *error = Utf8(why);
        form_timer_->start();
        return false;
    }
    const std::string listed = InMainFileEncoding(name);
    if (!EditMainFileAndDisk(
            [&](const std::string& bytes, LineBreak line_break) {
                return RenameResourceFile(bytes, index, listed, line_break);
            },
            error)) {
        // The file is renamed back when the main file's list could not be changed, so the disk and
        // the list agree.
        RenameQuestFile(new_path, old_path, &why);  // the list still names the old file
        return false;
    }
    CloseFile(old_path);
    RefreshNow();
    if (was_open)
        OpenAt(new_path, 1);
    return true;
}

bool StudioWindow::RemoveResourceFileAsked(int index) {
    if (!session_ || index < 1 || index > static_cast<int>(session_->Quest().resources.size()))
        return false;
    RefreshNow();
    const std::string name = session_->Quest().resources[static_cast<std::size_t>(index - 1)].name;
    const std::string path = session_->PathOf(name);
    // This always asks, because the quest stops reading the file's locations.
    if (!ask(QStringLiteral("Remove Resource File"),
             QStringLiteral("Take %1 off the quest's list of resource files?\nThe file stays on "
                            "the disk; the quest no longer reads its locations.")
                 .arg(Utf8(name))))
        return false;
    // The file stays: what was typed into it goes there first.
    if (QuestEditor* open = editors_->Find(path); open && open->isModified() && !Save(open))
        return false;
    QString error;
    // The list loses the entry on disk and in the editor together. A failure is shown here because
    // this method takes no error argument.
    if (!EditMainFileAndDisk(
            [&](const std::string& bytes, LineBreak line_break) {
                return RemoveResourceFile(bytes, index, line_break);
            },
            &error)) {
        QMessageBox::warning(this, QStringLiteral("Remove Resource File"), error);
        return false;
    }
    CloseFile(path);
    RefreshNow();
    return true;
}

void StudioWindow::OpenQuestDialog() {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Quest"));
    if (dir.isEmpty())
        return;
    QString error;
    if (!OpenQuest(Bytes(dir), std::string(), &error))
        QMessageBox::warning(this, QStringLiteral("Open Quest"), error);
}

// The folder for the page, typed: the folder dialogs offer only folders
// that exist.
void StudioWindow::Publish() {
    if (!session_)
        return;
    QSettings settings;
    // The last published-to folder is suggested again. The first time it is the quest's folder
    // with "-web" appended: /q/castle becomes /q/castle-web. The folder is remembered only after a
    // successful publish.
    const QString suggested =
        settings.value(QStringLiteral("studio/publishDir"), Utf8(session_->Dir()) + "-web")
            .toString();
    bool ok = false;
    const QString out =
        QInputDialog::getText(this, QStringLiteral("Publish"),
                              QStringLiteral("The folder for the page (made when missing):"),
                              QLineEdit::Normal, suggested, &ok);
    if (ok && !out.trimmed().isEmpty() && PublishTo(out.trimmed()))
        settings.setValue(QStringLiteral("studio/publishDir"), out.trimmed());
}

bool StudioWindow::PublishTo(const QString& out_dir) {
    // Every changed file is saved first. A failed save, a publish already running or no open quest
    // returns false.
    if (!session_ || publisher_->Running() || !SaveAll())
        return false;
    // A name without a folder goes beside the quest's folder.
    const QString out = QDir(Utf8(std::filesystem::path(session_->Dir()).parent_path().string()))
                            .absoluteFilePath(out_dir);
    // Relative names resolve against the quest folder's parent, so "site" with the quest in
    // /q/castle gives /q/site. An absolute name stays as typed.
    std::vector<std::string> args = {session_->Dir(), session_->MainFile(), "-o", Bytes(out)};
    // engine_dir, when set, is passed on as --engine.
    if (!engine_dir.isEmpty())
        args.insert(args.end(), {"--engine", Bytes(engine_dir)});
    statusBar()->showMessage(QStringLiteral("Publishing %1...").arg(out));
    const PublishOutcome outcome =
        publisher_->Run(args, Bytes(QCoreApplication::applicationFilePath()));
    // A cancelled run only says so in the status line. Any other failure shows the publisher's
    // error output in a box.
    if (outcome.status == publish::kExitCancelled) {
        statusBar()->showMessage(QStringLiteral("Publishing cancelled: nothing was written."));
        return false;
    }
    if (outcome.status != publish::kExitOk) {
        statusBar()->clearMessage();
        QMessageBox::warning(
            this, QStringLiteral("Publish"),
            QStringLiteral("The quest was not published:\n%1").arg(Utf8(outcome.errors).trimmed()));
        return false;
    }
    // On success the status line shows what the publisher printed, and the page's index.html is
    // opened.
    statusBar()->showMessage(Utf8(outcome.said).trimmed());
    open_url(QUrl::fromLocalFile(out + QStringLiteral("/index.html")));
    return true;
}

void StudioWindow::CheckOldSavesDialog() {
    if (!session_)
        return;
    QSettings settings;
    bool ok = false;
    // Offers the last answer, which is stored in the settings before the check runs.
    const QString old_version = QInputDialog::getText(
        this, QStringLiteral("Check Old Saves"),
        QStringLiteral("The old version: the full path of its folder, or a Git revision of the "
                       "quest (the tag of the last published version):"),
        QLineEdit::Normal, settings.value(QStringLiteral("studio/oldVersion")).toString(), &ok);
    if (!ok || old_version.trimmed().isEmpty())
        return;
    settings.setValue(QStringLiteral("studio/oldVersion"), old_version.trimmed());
    CheckOldSaves(old_version);
}

void StudioWindow::CheckOldSaves(const QString& old_version) {
    const QString given = old_version.trimmed();
    // Unsaved files are saved first because the check is given only the quest's folder and main
    // file. If any save fails, nothing runs.
    if (!session_ || given.isEmpty() || !SaveAll())
        return;
    // Exactly one of old_dir and since is set. An absolute path to an existing folder is taken as
    // the old version's folder; anything else, "v1.0" or a relative name alike, is taken as a
    // revision.
    explore::UpgradeOptions options;
    options.new_dir = session_->Dir();
    options.main_file = session_->MainFile();
    // A revision may look like a relative name ("v1.0"): only a full path
    // is a folder.
    if (QDir::isAbsolutePath(given) && QFileInfo(given).isDir())
        options.old_dir = Bytes(given);
    else
        options.since = Bytes(given);
    statusBar()->showMessage(QStringLiteral("Checking old saves against %1...").arg(given));
    old_saves_runner_->Run(
        [options](const std::atomic<bool>& cancel) mutable {
            // The worker stores the address of the runner's cancel flag in its own copy of the
            // options, which CheckUpgrade is given.
            options.cancel = &cancel;
            const explore::UpgradeReport report = explore::CheckUpgrade(options);
            if (!report.error.empty())
                return CheckOutcome{{}, "Old saves not checked: " + report.error};
            return CheckOutcome{report.findings,
                                "Old saves: " + explore::UpgradeSummaryText(report.summary)};
        },
        [this](CheckOutcome outcome) {
            // Back on the window, the findings replace the last old-saves findings and Problems is
            // brought to the front. A failed check shows its error with no findings.
            session_->SetSideFindings("old saves", std::move(outcome.findings));
            ShowCheck();
            statusBar()->showMessage(Utf8(outcome.said));
            findChild<QDockWidget*>(QStringLiteral("ProblemsDock"))->raise();
        });
}

bool StudioWindow::OldSavesRunning() const {
    return old_saves_runner_->Running();
}

void StudioWindow::CheckTranslations() {
    if (!session_)
        return;
    const std::string dir = session_->Dir();
    const std::string main = session_->MainFile();
    // The worker gets copies of the folder and main file names, so it does not touch session_
    // while it runs.
    translations_runner_->Run(
        [dir, main](const std::atomic<bool>&) {
            return CheckOutcome{translation::CheckQuestTranslations(dir, main), {}};
        },
        [this](CheckOutcome outcome) {
            // The findings replace the last translation findings under their own key and leave the
            // old saves' findings in place.
            session_->SetSideFindings("translations", std::move(outcome.findings));
            // The status line keeps what it says ("Saved ...", "Published
            // ..."): this check follows them.
            ShowCheck(false);
        });
}

}  // namespace morvane::studio::qt
