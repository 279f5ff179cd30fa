// The editing session without a front end: an owner whose loop runs the
// session's posted tasks, as the studio's thread and the server's lock do.
// The documents' texts stand in for the disk, a result of an older
// generation is dropped, a file changed on the disk is checked again (open
// or not, written in place or renamed over), the explorer's findings come
// out as diagnostics, the pause after typing, and the disk's stamps.
#include "language/editing_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

#include "shared/atomic_file.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::language {
namespace {

using test_support::CrLfLines;
using test_support::TempDir;
using namespace std::chrono_literals;

// A quest of two files: the start in main.txt, a room in rooms.txt.
void WriteTwoRoomQuest(const TempDir& dir) {
    dir.Write("main.txt", CrLfLines({"<HEADER>", "Name=Two", "BPSlots= 1", "<RESFILES>", "Num= 1",
                                     "Res 1=rooms.txt", "<END>"}));
    dir.Write("rooms.txt",
              CrLfLines({"<LOC_ 1>", "Title=Start", "N=2", "NW=0", "W=0",       "SW=0",
                         "S=0",      "SE=0",        "E=0", "NE=0", "ActNum= 0", "TextNum= 0",
                         "<LOC_ 2>", "Title=Hall",  "N=0", "NW=0", "W=0",       "SW=0",
                         "S=1",      "SE=0",        "E=0", "NE=0", "ActNum= 0", "TextNum= 0"}));
}

// The owner of a session: its loop runs what the workers post, and it
// records what the callbacks said.
class Owner {
  public:
    explicit Owner(const TempDir& dir, SessionSettings settings = Quiet()) {
        session = std::make_unique<EditingSession>(dir.path().string(), "main.txt", settings);
        SessionCallbacks callbacks;
        callbacks.diagnostics = [this](const std::string& path, std::optional<int> version,
                                       const std::vector<FileDiagnostic>& diagnostics) {
            sent[path] = diagnostics;
            versions[path] = version;
        };
        callbacks.explored = [this](std::uint64_t generation, const std::vector<quest::Finding>&) {
            explored.push_back(generation);
        };
        callbacks.progress = [this](const SessionProgress& progress) {
            if (progress.stage == SessionProgress::Stage::Dropped)
                dropped.push_back(progress.generation);
        };
        callbacks.disk_changed = [this](const std::vector<std::string>& paths) {
            disk_changed.insert(disk_changed.end(), paths.begin(), paths.end());
        };
        callbacks.pause_ended = [this] { ++pauses; };
        session->Start(std::move(callbacks), [this](EditingSession::Task task) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                tasks_.push_back(std::move(task));
            }
            wake_.notify_all();
        });
    }

    // No exploration and no watch unless a test asks for them.
    static SessionSettings Quiet() {
        SessionSettings settings;
        settings.explore = false;
        settings.watch = false;
        settings.check_delay = 0ms;
        return settings;
    }

    // Runs the posted tasks until `done` holds or `timeout` passes.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!wake_.wait_until(lock, end, [this] { return !tasks_.empty(); }))
                return done();
            RunOne(lock);
        }
        return true;
    }
    // Runs the tasks posted so far.
    void RunPosted() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!tasks_.empty())
            RunOne(lock);
    }

    // The codes of the diagnostics last sent for `path`.
    std::vector<std::string> Codes(const std::string& path) const {
        std::vector<std::string> codes;
        if (const auto found = sent.find(path); found != sent.end()) {
            for (const FileDiagnostic& diagnostic : found->second)
                codes.push_back(diagnostic.code);
        }
        return codes;
    }
    bool Has(const std::string& path, const std::string& code) const {
        const auto codes = Codes(path);
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    std::unique_ptr<EditingSession> session;
    std::map<std::string, std::vector<FileDiagnostic>> sent;
    std::map<std::string, std::optional<int>> versions;
    std::vector<std::uint64_t> explored;
    std::vector<std::uint64_t> dropped;
    std::vector<std::string> disk_changed;
    int pauses = 0;

  private:
    void RunOne(std::unique_lock<std::mutex>& lock) {
        EditingSession::Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<EditingSession::Task> tasks_;
};

TEST(EditingSession, AnOpenTextStandsInForTheDiskAndItsDiagnosticsAreInBytes) {
    TempDir dir;
    WriteTwoRoomQuest(dir);
    Owner owner(dir);
    const std::string rooms = dir.File("rooms.txt");
    owner.session->Check();
    EXPECT_TRUE(owner.Codes(rooms).empty());
    EXPECT_EQ(owner.sent.count(dir.File("main.txt")), 1u);  // every file has its list

    std::string typed = test_support::ReadBytes(rooms);
    const std::string exit = "N=2\r\n";
    const std::size_t at = typed.find(exit);
    typed.replace(at, exit.size(), "N=99\r\n");
    owner.session->SetText(rooms, typed, Encoding::Utf8, 7);
    owner.session->Check();
    ASSERT_EQ(owner.Codes(rooms), std::vector<std::string>{"missing-location"});
    const FileDiagnostic& diagnostic = owner.sent[rooms].front();
    EXPECT_EQ(typed.substr(diagnostic.begin, diagnostic.end - diagnostic.begin), "99");
    EXPECT_EQ(diagnostic.line, 3);
    EXPECT_EQ(owner.versions[rooms], std::optional<int>(7));

    // The same again sends nothing; the disk's text back sends the empty list.
    owner.sent.clear();
    owner.session->Check();
    EXPECT_TRUE(owner.sent.empty());
    owner.session->DropText(rooms);
    owner.session->Check();
    ASSERT_EQ(owner.sent.count(rooms), 1u);
    EXPECT_TRUE(owner.sent[rooms].empty());
    EXPECT_EQ(owner.versions[rooms], std::nullopt);
}

TEST(EditingSession, AnExplorationOfAnOlderGenerationIsDropped) {
    TempDir dir;
    dir.Write("main.txt", test_support::FixtureBytes("explore_one_way", "main.txt"));
    SessionSettings settings = Owner::Quiet();
    settings.explore = true;
    settings.explore_delay = 0ms;
    Owner owner(dir, settings);
    const std::string main = dir.File("main.txt");

    owner.session->Check();  // generation 1
    owner.session->WaitForExplore();
    // Its findings wait in the owner's loop while the quest changes.
    owner.session->Check();  // generation 2
    owner.RunPosted();
    EXPECT_EQ(owner.dropped, std::vector<std::uint64_t>{1});
    // Generation 2's own exploration may be in already on a quick machine;
    // until it is, nothing of the stale one shows.
    if (owner.explored.empty()) {
        EXPECT_TRUE(owner.session->ExploreFindings().empty());
        EXPECT_FALSE(owner.Has(main, "soft-lock"));
    }

    ASSERT_TRUE(owner.RunUntil([&] { return !owner.explored.empty(); }));
    EXPECT_EQ(owner.explored, std::vector<std::uint64_t>{2});
    // The explorer's findings come out as the file's diagnostics, beside lint's.
    EXPECT_TRUE(owner.Has(main, "soft-lock"));
    EXPECT_TRUE(owner.Has(main, "death"));
    const auto findings = owner.session->Findings();
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const quest::Finding& finding) {
        return finding.code == "soft-lock";
    }));
    // A new check takes them back until its own exploration ends.
    owner.session->Check();
    EXPECT_FALSE(owner.Has(main, "soft-lock"));
}

// A file changed on the disk by another program is checked again, whether
// it is open or not and however it is written; the fix clears the fault.
TEST(EditingSession, AFileChangedOnTheDiskIsCheckedAgain) {
    struct Case {
        const char* name;
        bool atomic;  // renamed over the file rather than written in place
    };
    for (const Case& test : {Case{"written in place", false}, Case{"renamed over", true}}) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        WriteTwoRoomQuest(dir);
        SessionSettings settings = Owner::Quiet();
        settings.watch = true;
        settings.watch_interval = 50ms;
        Owner owner(dir, settings);
        owner.session->Check();
        const std::string rooms = dir.File("rooms.txt");
        const std::string sound = test_support::ReadBytes(rooms);
        std::string faulty = sound;
        faulty.replace(faulty.find("N=2\r\n"), 4, "N=9\r");  // the same size
        const auto write = [&](const std::string& bytes) {
            if (test.atomic)
                ASSERT_TRUE(shared::WriteFileAtomically(rooms, bytes).ok);
            else
                dir.Write("rooms.txt", bytes);
        };
        for (int round = 0; round < 2; ++round) {  // the watch outlives a change
            write(faulty);
            ASSERT_TRUE(
                owner.RunUntil([&] { return owner.Has(rooms, "missing-location"); }, 2000ms));
            write(sound);
            ASSERT_TRUE(owner.RunUntil([&] { return owner.Codes(rooms).empty(); }, 2000ms));
        }
        EXPECT_EQ(owner.disk_changed.front(), rooms);
        // Another file of the folder is no change of the quest.
        owner.disk_changed.clear();
        dir.Write("notes.txt", "x");
        owner.RunUntil([] { return false; }, 200ms);
        EXPECT_TRUE(owner.disk_changed.empty());
    }
}

TEST(EditingSession, ALookAtTheDiskTakesAFileListedLater) {
    TempDir dir;
    WriteTwoRoomQuest(dir);
    const std::string rooms = dir.File("rooms.txt");
    const std::string bytes = test_support::ReadBytes(rooms);
    std::filesystem::remove(rooms);
    Owner owner(dir);
    owner.session->Check();
    EXPECT_TRUE(owner.Has(dir.File("main.txt"), "missing-file"));
    EXPECT_TRUE(owner.session->LookAtDisk().empty());
    dir.Write("rooms.txt", bytes);
    EXPECT_EQ(owner.session->LookAtDisk(), std::vector<std::string>{rooms});
    EXPECT_FALSE(owner.Has(dir.File("main.txt"), "missing-file"));
}

// Keystrokes in a burst cost one check, once the pause after the last ends.
TEST(EditingSession, ThePauseAfterTypingChecksOnce) {
    TempDir dir;
    WriteTwoRoomQuest(dir);
    SessionSettings settings = Owner::Quiet();
    settings.check_delay = 100ms;
    Owner owner(dir, settings);
    owner.session->Check();
    const std::uint64_t before = owner.session->Generation();
    for (int key = 0; key < 5; ++key) {
        owner.session->Touch();
        owner.RunUntil([] { return false; }, 10ms);
    }
    EXPECT_EQ(owner.pauses, 0);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.pauses > 0; }, 2000ms));
    owner.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(owner.pauses, 1);
    EXPECT_EQ(owner.session->Generation(), before + 1);
}

// A task posted by a worker after the session went does nothing.
TEST(EditingSession, ATaskPostedForASessionThatWentDoesNothing) {
    TempDir dir;
    dir.Write("main.txt", test_support::FixtureBytes("explore_one_way", "main.txt"));
    SessionSettings settings = Owner::Quiet();
    settings.explore = true;
    settings.explore_delay = 0ms;
    Owner owner(dir, settings);
    owner.session->Check();
    owner.session->WaitForExplore();
    owner.session.reset();
    owner.RunPosted();
    EXPECT_TRUE(owner.explored.empty());
}

TEST(DiskStamps, TellsTheFilesChangedOnTheDisk) {
    TempDir dir;
    ASSERT_TRUE(test_support::CopyExampleQuest("lantern", dir.path()));
    const std::string tower = dir.File("tower.txt");
    const std::string rules = dir.File("rules.morvane");
    const std::vector<std::string> watched = {dir.File("main.txt"), rules, tower};
    DiskStamps stamps;
    EXPECT_EQ(stamps.Changed(watched), watched);  // the first look
    EXPECT_TRUE(stamps.Changed(watched).empty());
    const std::string bytes = test_support::ReadBytes(tower);
    using Files = std::vector<std::string>;
    struct Step {
        const char* name;
        std::function<void()> change;
        Files expected;
    };
    const Step steps[] = {
        {"written in place, one byte longer",
         [&] { dir.Write("tower.txt", bytes + " "); },
         {tower}},
        {"the same bytes renamed over it",
         [&] { ASSERT_TRUE(shared::WriteFileAtomically(tower, bytes + " ").ok); },
         {tower}},
        {"another file of the folder", [&] { dir.Write("notes.txt", "x"); }, {}},
        {"removed", [&] { std::filesystem::remove(tower); }, {tower}},
        {"made again", [&] { dir.Write("tower.txt", bytes); }, {tower}},
        {"the rules file made", [&] { dir.Write("rules.morvane", "\r\n"); }, {rules}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(stamps.Changed(watched), step.expected) << step.name;
        EXPECT_TRUE(stamps.Changed(watched).empty()) << step.name;
    }
    // Followed from now on: a new path is taken as it is, a known one keeps its stamp.
    dir.Write("tower.txt", bytes + "  ");
    const std::string town = dir.File("town.txt");
    stamps.Follow({tower, town});
    EXPECT_EQ(stamps.Changed({tower, town}), Files{tower});
}

}  // namespace
}  // namespace morvane::language
