// The game program's windows as a whole: the selection window, the main
// menu and the play window of the game in progress, around one game. It is
// the game's Screen on Qt: real modal boxes over the window in front, and
// the window changes the game asks for (open and close the play window,
// show and hide the menu, draw). It decides when the program ends.
#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/screen.h"

namespace morvane::game::qt {

class FrmMain;
class FrmMenu;
class FrmSel;

class GameWindows : public QObject, public Screen {
    Q_OBJECT

  public:
    // `program_dir` is the folder that holds the game program: the
    // selection window takes quest folders below it.
    explicit GameWindows(std::string program_dir,
                         std::unique_ptr<RandomSource> random = MakeDefaultRandom(),
                         SeedClock clock = SecondsSinceMidnight);
    ~GameWindows() override;

    // Start-up with the text behind the program's name: a quest named there
    // opens the menu, an empty text (or a quest that is not there) the
    // selection window.
    void Start(const std::string& command_line);
    // The same with the quest the program's arguments name, or none.
    void Start(const std::optional<QuestChoice>& quest);

    Game& game() { return game_; }

    // True once the program has ended: every window is hidden.
    bool Ended() const { return ended_; }

  signals:
    // A Quit of the menu or the selection window, the menu closed, or the
    // selection window closed before any quest was chosen: every window is
    // hidden and the program is to end now, without a question.
    void programEnded();

  public:
    // ---- The Screen port --------------------------------------------------

    void MessageBox(const std::string& text, const std::string& title, bool warning) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    // The answer is a file name: it becomes bytes as the file system spells
    // names, not as quest texts are written.
    std::string InputBox(const std::string& prompt, const std::string& title) override;
    // The offers are listed by their labels; choosing one answers its value.
    std::string InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                   const std::vector<InputOffer>& offers) override;
    void PlayWindowOpened() override;
    void PlayWindowClosed() override;
    void MenuShown() override;
    void MenuHidden() override;
    void PlayViewChanged(const PlayView& view) override;

  private:
    // The window a box is to stand over (none before any window is shown).
    QWidget* BoxParent() const;

    // The play window, the menu and the selection window, front to back;
    // none where it is not made.
    std::array<QWidget*, 3> Windows() const;
    void ShowFirstWindow(FirstWindow first);
    FrmSel& Selection();
    // The hint of the selection window: the installed example quest.
    void OfferInstalledExample(FrmSel& selection) const;
    FrmMenu& Menu();
    // The menu's load step: the chosen quest's name and author.
    void ShowMenuWithQuest();
    // Plays the quest in `language` ("" for the original), or says why not.
    void ChooseLanguage(const QString& language);
    void ChangeDirectory();
    void SelectionClosed();
    void EndProgram();

    std::string program_dir_;
    Game game_;
    // Made on first use, then only hidden and shown again.
    std::unique_ptr<FrmSel> sel_;
    std::unique_ptr<FrmMenu> menu_;
    // The play window of the game in progress, none between games.
    std::unique_ptr<FrmMain> play_;
    // The play window of the game that ended last, hidden. A game may end
    // inside one of the window's own click handlers, so the window is
    // deleted only when the next game opens one, never while it may still
    // be on the call stack.
    std::unique_ptr<FrmMain> closed_play_;
    bool ended_ = false;
    // The translation in play, and the quest it belongs to (folder and main
    // file): another quest plays in its original.
    std::string language_;
    std::pair<std::string, std::string> language_quest_;
};

}  // namespace morvane::game::qt
