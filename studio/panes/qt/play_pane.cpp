#include "studio/panes/qt/play_pane.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>
#include <utility>

#include "game/qt/frm_main.h"
#include "game/saved_game_file.h"
#include "shared/atomic_file.h"
#include "shared/qt/quest_text.h"
#include "shared/scratch_folder.h"
#include "studio/panes/path_replay.h"
#include "studio/panes/play_path.h"
#include "studio/panes/quest_overlays.h"
#include "studio/panes/quest_source.h"
#include "studio/panes/relay_screen.h"
#include "walkthrough/counted_random.h"
#include "walkthrough/screen_text.h"
#include "walkthrough/walkthrough_checker.h"
#include "walkthrough/walkthrough_seed.h"

namespace morvane::studio::panes::qt {

namespace {

// The pane's own answers to the game. A message is written under the play
// view instead of a modal box: the pane sits beside the author's text, and
// a box would take the keyboard from it at every death or "M" step. The
// boxes that ask (a saved game's name, yes or no) stay modal, and their
// answers are kept as the lines a walkthrough answers them with.
class PaneScreen : public game::Screen {
  public:
    PaneScreen(QWidget* pane, QLabel* messages) : pane_(pane), messages_(messages) {}
    void SetPlayWindow(game::qt::FrmMain* frm) { frm_ = frm; }

    void MessageBox(const std::string& text, const std::string& title, bool warning) override {
        Begin();
        const std::string line = walkthrough::MessageLine(text, title, warning);
        shown_ += line;
        messages_->setText(messages_->text() + shared::qt::QuestToQString(line));
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        Begin();
        const bool yes =
            QMessageBox::question(pane_, shared::qt::QuestToQString(title),
                                  shared::qt::QuestToQString(text)) == QMessageBox::Yes;
        Answered(yes ? "yes" : "no");
        return yes;
    }
    std::string InputBox(const std::string& prompt, const std::string& title) override {
        Begin();
        const std::string answer = AskForLine(prompt, title);
        Answered(answer);
        return answer;
    }
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override { MessageBox("The game has ended.", "Play", false); }
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const game::PlayView& view) override {
        Begin();
        shown_ += walkthrough::ViewText(view);
        if (frm_)
            frm_->Draw(view);
    }

    // What was shown in answer to the last line (a command, or a box's
    // answer, as the terminal's replay counts them), or since the last
    // command ended when nothing was shown since.
    const std::string& Shown() const { return shown_; }
    // A command has ended: what it showed stays on show, and the first
    // thing the next one shows starts afresh. Its answers, in their order.
    std::vector<std::string> EndCommand() {
        ended_ = true;
        return std::exchange(answers_, {});
    }
    // What the command that is ending showed after its last answer; empty
    // when it showed nothing (before EndCommand).
    std::string CommandScreen() const { return ended_ ? std::string() : shown_; }
    // What a replay showed in answer to its last line: its boxes go under
    // the play view as the pane's own would. It belongs to the path played,
    // not to the next command.
    void SetShown(std::string shown) {
        shown_ = std::move(shown);
        answers_.clear();
        ended_ = true;
        QString boxes;
        for (const QString& line : shared::qt::QuestToQString(shown_).split('\n')) {
            if (line.startsWith("Message [") || line.startsWith("Warning ["))
                boxes += line + "\n";
        }
        messages_->setText(boxes);
    }

  private:
    // The first thing a command shows or asks clears what the last one
    // showed.
    void Begin() {
        if (!ended_)
            return;
        ended_ = false;
        shown_.clear();
        messages_->clear();
    }
    // As the terminal's console: the screen of a line starts when it is
    // taken, so an expectation ticked from it holds where the replay checks.
    void Answered(std::string answer) {
        answers_.push_back(std::move(answer));
        shown_.clear();
    }
    // The typed line, asked again while a walkthrough could not carry it
    // (the path replays it after each edit); cancelling answers "".
    std::string AskForLine(const std::string& prompt, const std::string& title) {
        QString typed;
        while (true) {
            bool ok = false;
            typed = QInputDialog::getText(pane_, shared::qt::QuestToQString(title),
                                          shared::qt::QuestToQString(prompt), QLineEdit::Normal,
                                          typed, &ok);
            if (!ok)
                return "";
            const std::string answer = shared::qt::QStringToQuest(typed);
            const auto why = walkthrough::WhyNoAnswerLine(answer);
            if (!why)
                return answer;
            QMessageBox::warning(pane_, shared::qt::QuestToQString(title),
                                 "A replay of the path could not read this answer (" +
                                     QString::fromStdString(*why) + "). Type another.");
        }
    }

    QWidget* pane_;
    QLabel* messages_;
    game::qt::FrmMain* frm_ = nullptr;
    std::string shown_;
    std::vector<std::string> answers_;
    // The last command has ended (or a replay has shown its last line).
    bool ended_ = true;
};

}  // namespace

struct PlayPane::Impl {
    Impl(PlayPane* pane, const QuestSource& quest_source)
        : quest(quest_source),
          place(new QLabel(pane)),
          note(new QLabel(pane)),
          messages(new QLabel(pane)),
          pane_screen(pane, messages),
          relay(pane_screen),
          draws(new walkthrough::CountedRandom(game::MakeDefaultRandom())),
          game(relay, std::unique_ptr<game::RandomSource>(draws), [pane] { return pane->Seed(); }) {
    }

    const QuestSource& quest;
    // The location's title: inside the pane the play window has no
    // caption of its own to show it.
    QLabel* place;
    QLabel* note;
    QLabel* messages;
    PaneScreen pane_screen;
    RelayScreen relay;
    // Owned by the game; the replay reads how many numbers it drew.
    walkthrough::CountedRandom* draws;
    game::Game game;
    game::qt::FrmMain* frm = nullptr;
    QuestOverlays overlays;
    PlayPath path;
    // Where the last replay stopped applying, if it did.
    std::optional<int> stop_line;
    // The actions shown before the command that runs now.
    std::vector<std::string> shown_actions;
    // The saved games that start a play from a chosen place.
    std::optional<shared::ScratchFolder> starts;
    int start_count = 0;
    // The games saved in the pane: emptied before each replay, which saves
    // there again, so that a box asks in play exactly when it asks in the
    // replay (the quest's folder is never written).
    std::optional<shared::ScratchFolder> saves;

    std::optional<std::int16_t> Location() const {
        if (!game.View().open)
            return std::nullopt;
        return game.State().CurLoc;
    }
};

PlayPane::PlayPane(const QuestSource& quest, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(this, quest)) {
    setObjectName("Play");
    setAccessibleName("Play");
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* new_game = new QPushButton("New Game", this);
    new_game->setObjectName("newGame");
    auto* undo_button = new QPushButton("Undo", this);
    undo_button->setObjectName("undo");
    buttons->addWidget(new_game);
    buttons->addWidget(undo_button);
    buttons->addStretch();
    layout->addLayout(buttons);
    impl_->place->setObjectName("placeTitle");
    impl_->place->setWordWrap(true);
    impl_->place->setTextFormat(Qt::PlainText);
    QFont title_font = impl_->place->font();
    title_font.setBold(true);
    impl_->place->setFont(title_font);
    layout->addWidget(impl_->place);
    impl_->frm = new game::qt::FrmMain(impl_->game, this);
    // Inside the pane the play window grows and shrinks with it.
    impl_->frm->setMinimumSize(0, 0);
    impl_->frm->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The studio's Undo takes Ctrl+Z and sends it here from inside the pane.
    impl_->frm->LeaveUndoKeyToOwner();
    impl_->pane_screen.SetPlayWindow(impl_->frm);
    layout->addWidget(impl_->frm, 1);
    impl_->note->setObjectName("replayNote");
    impl_->note->setWordWrap(true);
    impl_->messages->setObjectName("messages");
    impl_->messages->setWordWrap(true);
    layout->addWidget(impl_->note);
    layout->addWidget(impl_->messages);

    connect(new_game, &QPushButton::clicked, this, &PlayPane::newGame);
    connect(undo_button, &QPushButton::clicked, this, &PlayPane::undo);
    connect(impl_->frm, &game::qt::FrmMain::actionRun, this, [this](int row) {
        Played(PlayPath::DoItLine(
            row < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)),
            impl_->shown_actions));
    });
    connect(impl_->frm, &game::qt::FrmMain::moved, this,
            [this](game::Direction direction) { Played(PlayPath::MoveLine(direction)); });
    connect(impl_->frm, &game::qt::FrmMain::lookedAt, this, [this](int row) {
        if (row >= 0)
            Played(PlayPath::LookLine(static_cast<std::size_t>(row)));
    });
    connect(impl_->frm, &game::qt::FrmMain::quitRun, this, [this] { Played("quit"); });
    connect(impl_->frm, &game::qt::FrmMain::undoRun, this, [this](bool undone) {
        if (undone && impl_->path.DropLast())
            emit takenBack();
        impl_->pane_screen.EndCommand();
        impl_->shown_actions = impl_->game.View().actions;
        GameChanged();
    });
    ShowPlace();
}

PlayPane::~PlayPane() = default;

game::Game* PlayPane::CurrentGame() const {
    return impl_->game.View().open ? &impl_->game : nullptr;
}

const std::vector<std::string>& PlayPane::PathLines() const {
    return impl_->path.Lines();
}

QString PlayPane::ScreenText() const {
    return shared::qt::QuestToQString(impl_->pane_screen.Shown());
}

void PlayPane::ShowPlace() {
    // The play window's caption, as its own title bar would show it.
    const bool open = impl_->game.View().open;
    const QString title = open ? impl_->frm->windowTitle() : QString("No game in progress");
    const QString spoken = open ? "Location: " + title : title;
    impl_->place->setText(title);
    // The last screen of an ended game stays to be read, but its actions
    // and exits belong to no game any more.
    impl_->frm->setEnabled(open);
    impl_->place->setAccessibleName(spoken);
    setAccessibleDescription(spoken);
}

void PlayPane::GameChanged() {
    ShowPlace();
    emit gameChanged(impl_->Location().value_or(0));
}

void PlayPane::Played(const std::string& line) {
    Impl& impl = *impl_;
    if (impl.stop_line) {
        // The author plays on from where the path stopped applying: the path
        // is now what led here.
        impl.path.CutBefore(*impl.stop_line);
        impl.stop_line.reset();
        stop_reason_.clear();
        impl.note->clear();
    }
    const QString screen = shared::qt::QuestToQString(impl.pane_screen.CommandScreen());
    const std::vector<std::string> answers = impl.pane_screen.EndCommand();
    impl.path.Add(line, impl.Location(), answers);
    impl.shown_actions = impl.game.View().actions;
    QStringList shown_answers;
    for (const std::string& answer : answers)
        shown_answers << shared::qt::QuestToQString(answer);
    emit played(shared::qt::QuestToQString(line), shown_answers, screen);
    GameChanged();
}

void PlayPane::Replay() {
    Impl& impl = *impl_;
    if (impl.path.Empty())
        impl.path.StartNew();
    const PathReplayResult result =
        ReplayPath({impl.game, impl.relay, impl.pane_screen, *impl.draws, seed_, EmptySaves()},
                   impl.quest, impl.overlays, impl.path);
    impl.shown_actions = impl.game.View().actions;
    impl.frm->History().Clear();
    impl.stop_line = result.stop_line;
    stop_reason_ = QString::fromStdString(result.reason);
    impl.note->setText(shared::qt::QuestToQString(result.reason));
    impl.pane_screen.SetShown(result.latest_screen);
    impl.frm->Draw(impl.game.View());
    GameChanged();
}

std::string PlayPane::EmptySaves() {
    Impl& impl = *impl_;
    if (!impl.saves)
        impl.saves = shared::ScratchFolder::Make("morvane-studio-saves-");
    // Without a folder of its own the replay keeps its saves in its own
    // scratch folder, and play saves into the quest's as the game does.
    if (!impl.saves)
        return {};
    std::error_code ignored;
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(impl.saves->Path(), ignored))
        saved.push_back(entry.path());
    for (const std::filesystem::path& file : saved)
        std::filesystem::remove_all(file, ignored);
    return impl.saves->Path().string();
}

void PlayPane::questEdited() {
    Replay();
}

void PlayPane::questSaved() {
    Replay();
}

void PlayPane::newGame() {
    impl_->path.StartNew();
    Replay();
}

void PlayPane::playFromHere(int location) {
    Impl& impl = *impl_;
    if (!impl.game.View().open)
        newGame();
    if (!impl.starts) {
        std::string why;
        impl.starts = shared::ScratchFolder::Make("morvane-studio-", &why);
        if (!impl.starts) {
            impl.note->setText("Cannot play from here: " + QString::fromStdString(why));
            return;
        }
    }
    // The game is started from a saved game at the place, so that the path
    // stays a walkthrough that every replay plays the same way.
    game::SavedGame saved;
    saved.CurLoc = static_cast<std::int16_t>(location);
    saved.PrevLoc = impl.game.State().CurLoc;
    saved.Backpack = impl.game.State().Backpack;
    for (const game::VarEntry& var : impl.game.State().Vars)
        saved.Values.push_back(var.Value);
    const std::string file =
        (impl.starts->Path() / ("start-" + std::to_string(++impl.start_count) + ".sav")).string();
    const shared::WriteResult written =
        shared::WriteFileAtomically(file, game::FormatSavedGame(saved));
    if (!written.ok) {
        impl.note->setText("Cannot play from here: " + QString::fromStdString(written.error));
        return;
    }
    impl.path.StartFromSavedGame(file, saved.CurLoc);
    Replay();
}

void PlayPane::playPath(const QStringList& lines) {
    std::vector<std::string> path;
    for (const QString& line : lines) {
        // A path whose draws matter names the seed that draws them.
        const std::string bytes = shared::qt::QStringToQuest(line);
        if (path.empty() && walkthrough::IsSeedLine(bytes)) {
            if (const auto seed = walkthrough::ParseSeedLine(bytes).seed)
                seed_ = *seed;
            continue;
        }
        path.push_back(shared::qt::QStringToQuest(line));
    }
    impl_->path.SetLines(std::move(path));
    Replay();
}

void PlayPane::undo() {
    Impl& impl = *impl_;
    if (impl.frm->History().Levels() > 0) {
        impl.frm->History().Undo();
        if (impl.path.DropLast())
            emit takenBack();
        impl.pane_screen.EndCommand();
        impl.shown_actions = impl.game.View().actions;
        GameChanged();
        return;
    }
    // Nothing remembered since the last replay: the path one command
    // shorter is played again.
    if (impl.path.DropLast()) {
        emit takenBack();
        Replay();
    }
}

}  // namespace morvane::studio::panes::qt
