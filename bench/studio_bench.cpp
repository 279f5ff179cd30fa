// morvane-studio as the author feels it, on generated quests: the window
// ready with the Outline and Problems filled in, beside the checker's own
// lint of the same quest; a keystroke in a 1.3 MB resource file to its
// repaint and to its diagnostics; and the memory the open quest takes
// beside its size. Run offscreen (QT_QPA_PLATFORM=offscreen) or under Xvfb:
//   morvane_studio_bench [LOCATIONS FILES [VERDICT_STATES]]   (20000 200 by default)
// With VERDICT_STATES, only the opening is measured, with the verdict's
// budget set to that many states (a shorter run of its pauses).
// First, the quest opened as the author opens it, with every pane open:
// the longest pause of the window's event loop while it is read and shown,
// the time until the window and its panes are ready, and the peak memory
// until the verdict has spent its budget of states.
// One run measures everything, so the ratios compare like with like.
#include <QAbstractItemView>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/quest_generator.h"
#include "lint/lint.h"
#include "quest/quest_files.h"
#include "studio/panes/qt/map_pane.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/qt/verdict_pane.h"
#include "studio/qt/quest_editor.h"
#include "studio/qt/studio_window.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::studio::qt::QuestEditor;
using morvane::studio::qt::StudioWindow;

// The resident memory of this process, in bytes.
long ResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    }
    return 0;
}

// The peak resident memory of this process (VmHWM), in bytes.
long PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) * 1024;
    }
    return 0;
}

// The longest wait between two turns of the window's event loop while it
// lives, in wall-clock milliseconds: a timer asks for a turn every
// millisecond, so a gap between its calls is time the loop spent on
// something else (or the machine on another process).
class PauseMeter {
  public:
    PauseMeter() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto now = std::chrono::steady_clock::now();
            longest_ = std::max(longest_, Ms(now - last_));
            last_ = now;
        });
    }
    void Start() {
        longest_ = 0;
        last_ = std::chrono::steady_clock::now();
        timer_.start();
    }
    // The longest pause since Start, the time since the last turn included.
    double Longest() const {
        return std::max(longest_, Ms(std::chrono::steady_clock::now() - last_));
    }

  private:
    static double Ms(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    QTimer timer_;
    std::chrono::steady_clock::time_point last_;
    double longest_ = 0;
};

double WallMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// Runs the event loop until `done` or `limit_ms` have passed.
template <typename Done>
void PumpUntil(Done done, double limit_ms) {
    const auto start = std::chrono::steady_clock::now();
    while (!done() && WallMs(start) < limit_ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The processor time of this thread in milliseconds: on a shared machine
// the wall clock counts the other builds too. The studio's work measured
// here all runs on this (the window's) thread; its background explorations
// are not counted.
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The fastest of `runs` timings of `work`, in milliseconds.
template <typename Work>
double Fastest(int runs, Work work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const double start = ThreadMs();
        work();
        best = std::min(best, ThreadMs() - start);
    }
    return best;
}

std::uintmax_t FolderBytes(const std::filesystem::path& dir) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        bytes += entry.file_size();
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    morvane::bench::QuestShape shape;
    shape.locations = argc > 2 ? std::stoi(argv[1]) : 20000;
    shape.files = argc > 2 ? std::stoi(argv[2]) : 200;
    const long verdict_states = argc > 3 ? std::stol(argv[3]) : 0;
    morvane::test_support::TempDir big;
    morvane::bench::WriteQuest(big.path().string(), shape);
    const double quest_mb = static_cast<double>(FolderBytes(big.path())) / 1e6;
    const long rss_before = ResidentBytes();

    // The quest opened with every pane open, first in the run so that the
    // peak memory is this part's.
    {
        StudioWindow author;
        author.resize(1400, 900);
        author.show();
        for (QDockWidget* dock : author.findChildren<QDockWidget*>())
            dock->show();
        auto* map = author.findChild<morvane::studio::panes::qt::MapPane*>();
        auto* play = author.findChild<morvane::studio::panes::qt::PlayPane*>();
        auto* verdict = author.findChild<morvane::studio::panes::qt::VerdictPane*>();
        if (verdict_states > 0)
            verdict->SetMaxStates(static_cast<std::size_t>(verdict_states));
        QApplication::processEvents();
        PauseMeter pauses;
        pauses.Start();
        const auto start = std::chrono::steady_clock::now();
        QString open_error;
        author.OpenQuest(big.path().string(), "main.txt", &open_error);
        const double shown_ms = WallMs(start);
        const double read_pause_ms = pauses.Longest();
        // Ready: the Play pane at its first screen and the Map drawn (the
        // panes start 400 ms after the window shows the quest).
        PumpUntil([&] { return !map->Model().Places().empty() && play->CurrentGame(); }, 120000);
        const double ready_ms = WallMs(start);
        const double ready_pause_ms = pauses.Longest();
        std::cout << "opening with every pane open (" << quest_mb << " MB):\n"
                  << "  quest shown (Outline, Problems, editor): " << shown_ms
                  << " ms, longest pause of the event loop meanwhile: " << read_pause_ms << " ms\n"
                  << "  ready (Play pane started, Map drawn): " << ready_ms
                  << " ms, longest pause until then: " << ready_pause_ms << " ms\n"
                  << "  memory when ready: " << ResidentBytes() / 1e6 << " MB" << std::endl;
        bool judged = false;
        QObject::connect(verdict, &morvane::studio::panes::qt::VerdictPane::verdictReady,
                         [&judged] { judged = true; });
        // The pauses after ready apart: the verdict's rows are the work
        // then.
        pauses.Start();
        PumpUntil([&] { return judged; }, 1800000);
        const double verdict_ms = WallMs(start);
        const long peak = PeakResidentBytes();
        std::cout << "  verdict " << (judged ? "ready" : "not ready") << " after " << verdict_ms
                  << " ms (" << (verdict->Current() ? verdict->Current()->states : 0) << " states, "
                  << verdict->findChild<QAbstractItemView*>(QStringLiteral("verdictRows"))
                         ->model()
                         ->rowCount()
                  << " rows), longest pause from ready until then: " << pauses.Longest() << " ms\n"
                  << "  peak memory: " << peak / 1e6 << " MB = " << peak / 1e6 / quest_mb
                  << " x the quest's size; bound 3 x size + 150 MB = " << 3 * quest_mb + 150
                  << " MB" << std::endl;
        for (auto* e : author.findChildren<QuestEditor*>())
            e->setModified(false);
    }
    if (verdict_states > 0)
        return 0;

    const double lint_ms = Fastest(3, [&] {
        const auto quest = morvane::quest::ReadQuest(big.path().string(), "main.txt");
        const auto findings = morvane::lint::LintQuest(quest);
        if (findings.size() > 1u << 30)
            std::cout << "";
    });

    StudioWindow window;
    window.resize(1400, 900);
    window.show();
    const double ready_start = ThreadMs();
    QString error;
    window.OpenQuest(big.path().string(), "main.txt", &error);
    QApplication::processEvents();
    const double ready_ms = ThreadMs() - ready_start;
    const int outline_rows =
        window.findChild<QTreeWidget*>(QStringLiteral("OutlineTree"))->topLevelItemCount();
    const long rss_open = ResidentBytes();

    std::cout << "quest: " << shape.locations << " locations, " << shape.files
              << " resource files, " << quest_mb << " MB\n"
              << "lint (read + check): " << lint_ms << " ms\n"
              << "studio ready (Outline " << outline_rows << " files, Problems): " << ready_ms
              << " ms = " << ready_ms / lint_ms << " x lint\n"
              << "memory after opening: " << (rss_open - rss_before) / 1e6 << " MB over "
              << rss_before / 1e6
              << " MB at start = " << static_cast<double>(rss_open) / 1e6 / quest_mb
              << " x the quest's size\n";

    // A resource file of 1.3 MB in a quest of the same size.
    morvane::test_support::TempDir large;
    morvane::bench::QuestShape wide = shape;
    wide.files = std::max(1, static_cast<int>(quest_mb / 1.3));
    morvane::bench::WriteQuest(large.path().string(), wide);
    window.OpenQuest(large.path().string(), "main.txt", &error);
    const std::string res = (large.path() / "res1.txt").string();
    const double res_mb = static_cast<double>(std::filesystem::file_size(res)) / 1e6;
    QuestEditor* editor = window.EditorFor(res);
    window.OpenAt(res, 5000);
    QApplication::processEvents();
    int key = 0;
    const double repaint_ms = Fastest(20, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                        QString(QChar(u'a' + (key++ % 26))));
        QApplication::sendEvent(editor, &press);
        editor->viewport()->repaint();
    });
    const double diagnostics_ms = Fastest(5, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor, &press);
        window.RefreshNow();
    });
    // A new line moves every location below it: those that found nothing
    // keep their findings.
    const double enter_ms = Fastest(5, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(editor, &press);
        window.RefreshNow();
    });
    // The same keystroke's stages: the editor's text handed over, the quest
    // read and linted again (only the edited file's checks run again), the
    // Outline read again.
    std::string text;
    const double text_ms = Fastest(5, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor, &press);
        text = editor->Utf8Text();
        window.Session()->SetText(res, text);
    });
    const double refresh_ms = Fastest(5, [&] {
        text.insert(text.size() / 2, "a");
        window.Session()->SetText(res, text);
        window.Session()->Refresh();
    });
    const double outline_ms = Fastest(5,
                                      [&] {
                                          text.insert(text.size() / 2, "a");
                                          window.Session()->SetText(res, text);
                                          window.Session()->Refresh();
                                          window.Session()->Outline();
                                      }) -
                              refresh_ms;
    std::cout << "keystroke in a " << res_mb << " MB resource file (" << wide.files << " files):\n"
              << "  to its repaint: " << repaint_ms << " ms = " << repaint_ms / 16 << " x 16 ms\n"
              << "  to its diagnostics (after the " << 30 << " ms pause): " << diagnostics_ms
              << " ms = " << diagnostics_ms / 50 << " x 50 ms\n"
              << "  a new line to its diagnostics: " << enter_ms << " ms = " << enter_ms / 50
              << " x 50 ms\n"
              << "    of which the text handed to the core: " << text_ms
              << " ms, the quest read and linted again: " << refresh_ms
              << " ms = " << refresh_ms / lint_ms << " x lint, the Outline read: " << outline_ms
              << " ms\n";
    for (auto* e : window.findChildren<QuestEditor*>())
        e->setModified(false);
    return 0;
}
