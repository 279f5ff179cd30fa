/*
 * Builds the main menu at fixed positions and passes its clicks on. New Game and Load Game call
 * the game directly, while Quit, closing, Change Directory and a language choice go out as signals
 * to whoever owns the window. The language submenu exists from construction but enters the context
 * menu only once OfferLanguages finds translations.
 */
#include "game/qt/frm_menu.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "game/qt/window_look.h"
#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"

namespace morvane::game::qt {

FrmMenu::FrmMenu(Game& game) : game_(game) {
    setObjectName("frmMenu");
    setWindowTitle("Main Menu");
    shared::qt::FixSingleBorder(this, 5325, 1500);

    QPushButton* new_game =
        shared::qt::MakeButton(this, "Command1", "New Game", {0, 120, 2055, 375});
    QPushButton* load_game =
        shared::qt::MakeButton(this, "Command2", "Load Game", {0, 600, 2055, 375});
    QPushButton* quit = shared::qt::MakeButton(this, "Command3", "Quit", {0, 1080, 2055, 375});
    QPushButton* change_dir =
        shared::qt::MakeButton(this, "Command4", "Change Directory", {2160, 1080, 3135, 375});
    QGroupBox* info = shared::qt::MakeFrame(this, "Frame1", "Info", {2160, 0, 3135, 975});
    QLabel* name = shared::qt::MakeLabel(info, "Label1", "Name:", {120, 240, 615, 255});
    lblName_ = shared::qt::MakeLabel(info, "lblName", QString(), {960, 240, 2055, 255});
    shared::qt::NameAfterLabel(name, lblName_);
    QLabel* author = shared::qt::MakeLabel(info, "Label2", "Author:", {120, 600, 855, 255});
    lblAuthor_ = shared::qt::MakeLabel(info, "lblAuthor", QString(), {1080, 600, 1935, 255});
    shared::qt::NameAfterLabel(author, lblAuthor_);

    // Both open the play window or say why not; the game hides the menu.
    connect(new_game, &QPushButton::clicked, this, [this] { game_.RunQuest(); });
    connect(load_game, &QPushButton::clicked, this, [this] { game_.LoadGame(); });
    connect(quit, &QPushButton::clicked, this, &FrmMenu::quitClicked);
    connect(change_dir, &QPushButton::clicked, this, &FrmMenu::changeDirectoryClicked);
    shared::qt::FitLayoutFont(this);
    // The languages sit in the context menu, so the menu's fixed layout stays.
    mnuLanguage_ = new QMenu("Language", this);
    mnuLanguage_->setObjectName("mnuLanguage");
    // With ActionsContextMenu a right-click lists the window's own actions, and the language
    // submenu is the only one, added by OfferLanguages.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void FrmMenu::OfferLanguages(const std::vector<std::string>& languages, const std::string& chosen) {
    // Taking the submenu out and emptying it first lets each call replace the previous offer
    // instead of adding a second list.
    removeAction(mnuLanguage_->menuAction());
    mnuLanguage_->clear();
    if (languages.empty())
        return;
    // The group makes the checks exclusive, so choosing one language unchecks the others.
    auto* group = new QActionGroup(mnuLanguage_);
    const auto add = [&](const QString& caption, const std::string& language) {
        QAction* action = mnuLanguage_->addAction(caption);
        action->setObjectName(
            QString::fromStdString("mnuLanguage_" + (language.empty() ? "original" : language)));
        action->setCheckable(true);
        action->setChecked(language == chosen);
        group->addAction(action);
        // The language is captured by value, and the signal carries "" for Original.
        connect(action, &QAction::triggered, this,
                [this, language] { emit languageChosen(QString::fromStdString(language)); });
    };
    add("Original", "");
    for (const std::string& language : languages)
        add(QString::fromStdString(language), language);
    addAction(mnuLanguage_->menuAction());
}

void FrmMenu::ShowQuest(const MenuTexts& texts) {
    shared::qt::ShowValue(lblName_, ShownText(texts.name));
    shared::qt::ShowValue(lblAuthor_, ShownText(texts.author));
}

void FrmMenu::closeEvent(QCloseEvent* event) {
    // The close is accepted and turned into quitClicked, so the close box ends the program as Quit
    // does.
    event->accept();
    emit quitClicked();
}

}  // namespace morvane::game::qt
