/*
 * Owns the game and its three windows, and answers the game's calls for boxes and windows. The
 * selection, menu and play windows are built when first needed and connected once; the game's
 * first answer picks which one opens. Message, question and input boxes go over the window in
 * front, checked in the order play, menu, selection. A chosen translation is recorded with its
 * quest, so the files go back to the original when the language changes or another quest is shown.
 */
#include "game/qt/game_windows.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <filesystem>
#include <utility>

#include "game/qt/frm_main.h"
#include "game/qt/frm_menu.h"
#include "game/qt/frm_sel.h"
#include "game/qt/window_look.h"
#include "game/quest_path.h"
#include "shared/qt/dialogs.h"
#include "shared/qt/quest_text.h"
#include "translation/translation_folder.h"

namespace morvane::game::qt {

namespace {

// The installed example quests, seen from the installed program's folder.
constexpr const char* kExamplesFromProgramDir = MORVANE_EXAMPLES_FROM_BINDIR;

}  // namespace

// The game is handed this object as the one that shows its windows and boxes.
GameWindows::GameWindows(std::string program_dir, std::unique_ptr<RandomSource> random,
                         SeedClock clock)
    : program_dir_(std::move(program_dir)), game_(*this, std::move(random), std::move(clock)) {}

GameWindows::~GameWindows() = default;

std::array<QWidget*, 3> GameWindows::Windows() const {
    // This order is the front-most order that BoxParent checks and the order in which EndProgram
    // hides the windows.
    return {play_.get(), menu_.get(), sel_.get()};
}

void GameWindows::Start(const std::string& command_line) {
    ShowFirstWindow(game_.Main(command_line));
}

void GameWindows::Start(const std::optional<QuestChoice>& quest) {
    ShowFirstWindow(game_.Main(quest));
}

void GameWindows::ShowFirstWindow(FirstWindow first) {
    if (first == FirstWindow::Menu)
        ShowMenuWithQuest();
    else
        Selection().show();
}

FrmSel& GameWindows::Selection() {
    // Built once; later calls return the same dialog, so its connections and its example hint are
    // set up a single time.
    if (!sel_) {
        sel_ = std::make_unique<FrmSel>(game_, program_dir_);
        connect(sel_.get(), &FrmSel::accepted, this, &GameWindows::ShowMenuWithQuest);
        connect(sel_.get(), &FrmSel::rejected, this, &GameWindows::SelectionClosed);
        connect(sel_.get(), &FrmSel::quitClicked, this, &GameWindows::EndProgram);
        OfferInstalledExample(*sel_);
    }
    return *sel_;
}

void GameWindows::OfferInstalledExample(FrmSel& selection) const {
    // Installed, the example quest lies at a fixed place from the program's
    // folder; in a build folder it does not, and no hint is shown.
    const std::filesystem::path folder =
        std::filesystem::path(PathInQuest(program_dir_, kExamplesFromProgramDir)) / "lantern";
    if (!IsExistingFile(PathInQuest(folder.string(), "main.txt")))
        return;
    std::error_code ignored;
    // weakly_canonical tidies the path for display; when it fails it returns an empty path, and
    // the folder is shown as it was built.
    const std::filesystem::path shown = std::filesystem::weakly_canonical(folder, ignored);
    selection.OfferExample(QFile::decodeName(shown.empty() ? folder.c_str() : shown.c_str()),
                           QStringLiteral("main.txt"));
}

FrmMenu& GameWindows::Menu() {
    if (!menu_) {
        menu_ = std::make_unique<FrmMenu>(game_);
        connect(menu_.get(), &FrmMenu::quitClicked, this, &GameWindows::EndProgram);
        connect(menu_.get(), &FrmMenu::changeDirectoryClicked, this, &GameWindows::ChangeDirectory);
        connect(menu_.get(), &FrmMenu::languageChosen, this, &GameWindows::ChooseLanguage);
    }
    return *menu_;
}

void GameWindows::ShowMenuWithQuest() {
    const std::pair<std::string, std::string> quest{game_.State().QuestDir, game_.State().MainFile};
    // A translation still in play for another quest is undone on that quest's files, and the
    // choice is forgotten, before the new quest's languages are offered.
    if (!language_.empty() && quest != language_quest_) {
        translation::PlayOriginal(game_.QuestFiles(), language_quest_.first,
                                  language_quest_.second);
        language_.clear();
    }
    std::vector<std::string> languages;
    for (const translation::TranslationFile& file : translation::FindTranslations(quest.first))
        languages.push_back(file.language);
    Menu().OfferLanguages(languages, language_);
    // The menu texts are read only after any translation of an earlier quest has been undone.
    Menu().ShowQuest(game_.MenuLoad());
    MenuShown();
}

void GameWindows::ChooseLanguage(const QString& language) {
    const std::string& dir = game_.State().QuestDir;
    const std::string& main = game_.State().MainFile;
    // Every choice first returns to the original; choosing "" stops there, with no language
    // recorded.
    translation::PlayOriginal(game_.QuestFiles(), dir, main);
    language_.clear();
    if (!language.isEmpty()) {
        const auto file = translation::FindTranslation(dir, language.toStdString());
        // A translation that has gone from the folder since the menu was built is reported the
        // same way as one that fails to apply.
        const auto error =
            file ? translation::PlayTranslation(game_.QuestFiles(), dir, main, file->path)
                 : std::optional<std::string>("the translation " + language.toStdString() +
                                              " is no longer there");
        if (error) {
            // On any error the original is put back and the language stays cleared, so the menu
            // then shows Original checked.
            translation::PlayOriginal(game_.QuestFiles(), dir, main);
            MessageBox(*error, "Language", true);
        } else {
            language_ = language.toStdString();
            language_quest_ = {dir, main};
        }
    }
    ShowMenuWithQuest();
}

void GameWindows::ChangeDirectory() {
    // Modal over the menu; OK shows the new quest in the menu at once.
    Selection().exec();
}

void GameWindows::SelectionClosed() {
    // Closed at start-up, with no quest chosen, nothing is left to show.
    if (!menu_)
        EndProgram();
}

void GameWindows::EndProgram() {
    // Quit, the menu's close box and a closed selection window all lead here; ended_ limits
    // programEnded to a single emission.
    if (ended_)
        return;
    ended_ = true;
    for (QWidget* window : Windows()) {
        if (window)
            window->hide();
    }
    emit programEnded();
}

QWidget* GameWindows::BoxParent() const {
    // The window in front: a modal one (the selection window over the menu),
    // the play window, the menu, or the selection window at start-up.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* window : Windows()) {
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

void GameWindows::MessageBox(const std::string& text, const std::string& title, bool warning) {
    shared::qt::ShowMessageBox(BoxParent(), ShownText(text), ShownText(title), warning);
}

bool GameWindows::AskYesNo(const std::string& text, const std::string& title) {
    return shared::qt::AskYesNoBox(BoxParent(), ShownText(text), ShownText(title));
}

std::string GameWindows::InputBox(const std::string& prompt, const std::string& title) {
    return shared::qt::FileNameBytes(
        shared::qt::AskTextBox(BoxParent(), ShownText(prompt), ShownText(title)));
}

std::string GameWindows::InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                            const std::vector<InputOffer>& offers) {
    if (offers.empty())
        return InputBox(prompt, title);
    // Offers are file names and dates: spelt as the file system spells names.
    QStringList labels;
    for (const InputOffer& offer : offers)
        labels << QFile::decodeName(QByteArray::fromStdString(offer.label));
    const QString answer =
        shared::qt::AskTextBoxOffering(BoxParent(), ShownText(prompt), ShownText(title), labels);
    // An answer matching an offer's label returns that offer's value, and any other text is
    // returned as typed, in file-name bytes. With duplicate labels the first one wins.
    const qsizetype chosen = labels.indexOf(answer);
    return chosen >= 0 ? offers[chosen].value : shared::qt::FileNameBytes(answer);
}

void GameWindows::PlayWindowOpened() {
    // Each game opens a window of its own.
    PlayWindowClosed();
    // The previous game's window, hidden and held in closed_play_ by PlayWindowClosed, is
    // destroyed only here, when the next game opens its own.
    closed_play_.reset();
    play_ = std::make_unique<FrmMain>(game_);
    play_->show();
    play_->activateWindow();
}

void GameWindows::PlayWindowClosed() {
    if (!play_)
        return;
    play_->hide();
    closed_play_ = std::move(play_);
}

void GameWindows::MenuShown() {
    FrmMenu& menu = Menu();
    menu.show();
    menu.raise();
    menu.activateWindow();
}

void GameWindows::MenuHidden() {
    if (menu_)
        menu_->hide();
}

void GameWindows::PlayViewChanged(const PlayView& view) {
    // Views arriving after the play window has closed are not drawn.
    if (play_)
        play_->Draw(view);
}

}  // namespace morvane::game::qt
