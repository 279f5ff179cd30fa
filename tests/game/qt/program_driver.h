// The game program's windows in a test: a GameWindows over a test folder,
// with a fixed random generator and clock, and ways to reach its windows and
// controls by object name.
#pragma once

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>

#include "game/qt/game_windows.h"
#include "tests/support/example_quest.h"
#include "tests/support/fixed_random.h"
#include "tests/support/qt_control.h"
#include "tests/support/qt_modal.h"
#include "tests/support/temp_dir.h"

namespace morvane::test_support {

// The shown top-level window named `name`, or none.
inline QWidget* ShownWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// Makes the play window the active window, as the window system does when
// it opens: its shortcuts are live only then.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; list && row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

class Program {
  public:
    static constexpr double kSeed = 45296.5;

    Program()
        : random_(new FixedRandom),
          windows_(dir.path().string(), std::unique_ptr<game::RandomSource>(random_),
                   [] { return kSeed; }) {}

    // Copies examples/`name` or tests/fixtures/`name` below the test folder
    // and returns where it went.
    std::string Example(const std::string& name, const std::string& below = "") {
        const std::filesystem::path target = dir.path() / below / name;
        std::filesystem::create_directories(target.parent_path());
        if (!CopyExampleQuest(name, target))
            qFatal("examples/%s not found; run through CTest", name.c_str());
        return target.string();
    }
    std::string Fixture(const std::string& name) {
        const std::filesystem::path target = dir.path() / name;
        std::error_code error;
        std::filesystem::copy(SourceDir() / "tests" / "fixtures" / name, target,
                              std::filesystem::copy_options::recursive, error);
        if (error)
            qFatal("tests/fixtures/%s not found; run through CTest", name.c_str());
        return target.string();
    }

    // Starts the program with this command line, answering what it asks.
    std::vector<Shown> Start(const std::string& command_line, std::vector<Answer> answers = {}) {
        return WithModals([&] { windows_.Start(command_line); }, std::move(answers));
    }
    // Starts with `quest` (a folder) and its main.txt and presses New Game.
    void NewGameOf(const std::string& quest) {
        Start(quest + " main.txt");
        QVERIFY(ShownWindow("frmMenu"));
        Click("frmMenu", "Command1");
    }

    // Clicks the button at `path` in the shown window `window`, answering
    // the modal windows it opens.
    std::vector<Shown> Click(const QString& window, const QString& path,
                             std::vector<Answer> answers = {}) {
        auto* button = Control<QPushButton>(ShownWindow(window), path);
        if (!button) {
            qWarning("no button %s/%s", qPrintable(window), qPrintable(path));
            return {};
        }
        return WithModals([&] { QTest::mouseClick(button, Qt::LeftButton); }, std::move(answers));
    }

    // What the play window shows, or empty texts when it is not shown.
    QWidget* Play() const { return ShownWindow("frmMain"); }
    QString Caption() const { return Play() ? Play()->windowTitle() : QString(); }
    QString Label(const QString& path) const {
        auto* label = Control<QLabel>(Play(), path);
        return label ? label->text() : QString();
    }
    QStringList Actions() const { return Entries(List("Frame1/List1")); }
    QStringList Inventory() const { return Entries(List("Frame2/List2")); }
    QListWidget* List(const QString& path) const { return Control<QListWidget>(Play(), path); }

    // Chooses the entry with `text` in the list at `path` of the play window.
    bool Choose(const QString& path, const QString& text) {
        QListWidget* list = List(path);
        const QList<QListWidgetItem*> found =
            list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem*>();
        if (found.isEmpty())
            return false;
        list->setCurrentItem(found.front());
        return true;
    }
    // Chooses an action and presses Do It.
    std::vector<Shown> Do(const QString& action, std::vector<Answer> answers = {}) {
        if (!Choose("Frame1/List1", action))
            qWarning("no action %s", qPrintable(action));
        return Click("frmMain", "Frame1/Command1", std::move(answers));
    }

    game::Game& game() { return windows_.game(); }
    game::qt::GameWindows& windows() { return windows_; }
    FixedRandom& random() { return *random_; }
    // How often the program was told to end.
    int EndCount() const { return ended_.count(); }

    TempDir dir;

  private:
    FixedRandom* random_;  // owned by the game
    game::qt::GameWindows windows_;
    QSignalSpy ended_{&windows_, &game::qt::GameWindows::programEnded};
};

}  // namespace morvane::test_support
