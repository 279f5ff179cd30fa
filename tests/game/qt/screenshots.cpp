// The pictures of the manual's automap page, taken from the real windows:
// run under a display (xvfb-run -a) with the folder to write them to.
//   game_window_screenshots docs/images
// It plays the example's walkthrough up to its winning action, walks 100
// rooms of a generated grid, and enlarges the play window.
#include <QApplication>
#include <QGraphicsView>
#include <fstream>

#include "bench/check_grid_quest.h"
#include "game/qt/frm_main.h"
#include "game/qt/frm_map.h"
#include "tests/game/qt/program_driver.h"

namespace {

using namespace morvane::test_support;

const std::map<std::string, QString> kCompassButtons = {
    {"n", "Command6"}, {"nw", "Command10"}, {"w", "Command7"}, {"sw", "Command13"},
    {"s", "Command8"}, {"se", "Command12"}, {"e", "Command9"}, {"ne", "Command11"}};

// Plays one walkthrough line through the play window's controls.
void PlayLine(Program& program, const std::string& line) {
    if (const auto button = kCompassButtons.find(line); button != kCompassButtons.end()) {
        program.Click("frmMain", button->second);
    } else if (line.rfind("do ", 0) == 0 || line.rfind("look ", 0) == 0) {
        const bool look = line[0] == 'l';
        QListWidget* list = program.List(look ? "Frame2/List2" : "Frame1/List1");
        list->setCurrentRow(std::stoi(line.substr(look ? 5 : 3)) - 1);
        program.Click("frmMain", look ? "Frame2/Command2" : "Frame1/Command1");
    }
}

void Save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    if (!window->grab().save(path))
        qFatal("cannot write %s", qPrintable(path));
}

auto* MapOf(Program& program) {
    auto* play = static_cast<morvane::game::qt::FrmMain*>(program.Play());
    play->OpenMap();
    QApplication::processEvents();
    return play->Map();
}

void LanternMap(const QString& folder) {
    Program program;
    program.NewGameOf(program.Example("lantern"));
    std::ifstream walkthrough(SourceDir() / "examples" / "lantern" / "walkthrough.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(walkthrough, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("do ", 0) == 0 || line.rfind("look ", 0) == 0 || kCompassButtons.count(line))
            lines.push_back(line);
    }
    // All but the winning action: it ends the game and closes the windows.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        PlayLine(program, lines[i]);
    auto* map = MapOf(program);
    map->resize(760, 560);
    Save(map, folder + "/automap-lantern.png");
}

void HundredRooms(const QString& folder) {
    Program program;
    const std::filesystem::path quest = program.dir.path() / "grid";
    morvane::check_bench::WriteGridQuest(quest, 120);
    program.NewGameOf(quest.string());
    // Along the rows of twenty, east then west, one row down each time.
    int visited = 1;
    for (int row = 0; visited < 100; ++row) {
        for (int step = 0; step < 19 && visited < 100; ++step, ++visited)
            PlayLine(program, row % 2 == 0 ? "e" : "w");
        if (visited < 100) {
            PlayLine(program, "s");
            ++visited;
        }
    }
    auto* map = MapOf(program);
    map->resize(1000, 700);
    Save(map, folder + "/automap-100-rooms.png");
}

void EnlargedPlayWindow(const QString& folder) {
    Program program;
    program.NewGameOf(program.Example("lantern"));
    PlayLine(program, "w");
    QWidget* play = program.Play();
    play->resize(play->width() * 3 / 2, play->height() * 3 / 2);
    Save(play, folder + "/play-window-enlarged.png");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("MorvaneScreenshots");  // not the player's settings
    const QString folder = argc > 1 ? argv[1] : ".";
    LanternMap(folder);
    HundredRooms(folder);
    EnlargedPlayWindow(folder);
    return 0;
}
