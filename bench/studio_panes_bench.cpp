// The studio's panes as the author feels them: the Play pane's replay of the
// path after an edit (on the example quests, with their walkthroughs as the
// path), and the Map pane's frames while it pans a generated quest of 20,000
// locations at three zooms (places with titles, places without, the
// overview). A frame is the view drawn after its scroll bars moved by a
// step; the figures compare with a frame at 30 a second (33 ms) and with
// the 100 ms a replay may take.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bench/check_grid_quest.h"
#include "bench/quest_generator.h"
#include "studio/panes/qt/map_pane.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_source.h"

namespace {

using morvane::studio::panes::qt::MapPane;
using morvane::studio::panes::qt::PlayPane;

class FolderSource : public morvane::studio::panes::QuestSource {
  public:
    explicit FolderSource(std::string dir) : dir_(std::move(dir)) {}
    std::string QuestDir() const override { return dir_; }
    std::string MainFile() const override { return "main.txt"; }
    std::map<std::string, std::string> UnsavedTexts() const override { return texts_; }
    std::map<std::string, morvane::language::Encoding> Encodings() const override { return {}; }
    // An unsaved edit of `name` that changes nothing the path goes by.
    void Touch(const std::string& name, int count) {
        const std::string path = dir_ + "/" + name;
        std::ifstream in(path, std::ios::binary);
        texts_[path] = std::string(std::istreambuf_iterator<char>(in), {}) + "\r\n# edit " +
                       std::to_string(count) + "\r\n";
    }

  private:
    std::string dir_;
    std::map<std::string, std::string> texts_;
};

// The commands of a walkthrough, its expectations and comments left out.
QStringList Commands(const std::string& walkthrough) {
    std::ifstream in(walkthrough);
    QStringList lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#' || line.rfind("expect", 0) == 0 || line == "quit")
            continue;
        lines << QString::fromStdString(line);
    }
    return lines;
}

void BM_ReplayAfterEdit(benchmark::State& state, const char* quest, const char* resource) {
    const std::string dir = std::string(MORVANE_SOURCE_DIR) + "/examples/" + quest;
    FolderSource source(dir);
    PlayPane pane(source);
    QStringList path = Commands(dir + "/walkthrough.txt");
    // The last command wins and ends the game: the author is still playing.
    path.removeLast();
    pane.playPath(path);
    int edits = 0;
    for (auto _ : state) {
        source.Touch(resource, ++edits);
        pane.questEdited();
    }
    if (!pane.StopReason().isEmpty())
        state.SkipWithError(pane.StopReason().toStdString().c_str());
    state.counters["commands"] = path.size();
}
BENCHMARK_CAPTURE(BM_ReplayAfterEdit, garden, "garden", "rooms.txt")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayAfterEdit, lantern, "lantern", "town.txt")
    ->Unit(benchmark::kMillisecond);

// The generated quest, written once for every run.
struct BigQuest {
    std::filesystem::path dir;
    explicit BigQuest(bool grid) {
        dir = std::filesystem::temp_directory_path() /
              ("morvane-panes-bench-" + std::to_string(::getpid()) + (grid ? "-grid" : "-ring"));
        std::filesystem::create_directories(dir);
        if (grid) {
            morvane::check_bench::WriteGridQuest(dir, 20000);
        } else {
            morvane::bench::QuestShape shape;
            shape.locations = 20000;
            shape.files = 200;
            morvane::bench::WriteQuest(dir.string(), shape);
        }
    }
    ~BigQuest() { std::filesystem::remove_all(dir); }
};

void BM_MapLayOut(benchmark::State& state, bool grid) {
    BigQuest quest(grid);
    FolderSource source(quest.dir.string());
    MapPane map(source);
    for (auto _ : state)
        map.questEdited();
    state.counters["places"] = static_cast<double>(map.Model().Places().size());
}
BENCHMARK_CAPTURE(BM_MapLayOut, grid, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MapLayOut, ring, false)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MapPan(benchmark::State& state, bool grid) {
    BigQuest quest(grid);
    FolderSource source(quest.dir.string());
    MapPane map(source);
    map.resize(1280, 800);
    map.show();
    auto* view = static_cast<QGraphicsView*>(map.View());
    const double zoom = static_cast<double>(state.range(0)) / 100;
    view->resetTransform();
    view->scale(zoom, zoom);
    view->centerOn(view->sceneRect().center());
    QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Forty pixels a frame, to and fro, both ways.
        const int way = (step++ / 20) % 2 ? -40 : 40;
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + way);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + way);
        QPainter painter(&frame);
        view->render(&painter, QRectF(), view->viewport()->rect());
    }
    state.counters["places"] = static_cast<double>(map.Model().Places().size());
}
BENCHMARK_CAPTURE(BM_MapPan, grid, true)
    ->Arg(100)
    ->Arg(30)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapPan, ring, false)->Arg(100)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
