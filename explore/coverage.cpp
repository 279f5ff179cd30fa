// The walkthroughs replayed with the terminal front end's own replay, and
// which locations, actions and texts they reached (morvane-check coverage
// and the studio's Walkthroughs pane).
#include "explore/coverage.h"

#include <streambuf>
#include <utility>

#include "explore/coverage_recorder.h"
#include "game/counts.h"
#include "game/tty/program.h"
#include "quest/finding.h"
#include "quest/quest_files.h"
#include "shared/quest_keys.h"
#include "walkthrough/replay_observer.h"

namespace morvane::explore {

using quest::Quest;
using quest::ReadQuest;
using quest::SortFindings;

namespace {

// Takes every byte and keeps none: the replay's screens must be written
// somewhere that never fails (the terminal stops on a failed write), but
// nobody reads them.
class DiscardBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

}  // namespace

CoverageResult MeasureCoverage(const std::string& quest_dir, const std::string& main_file,
                               const std::vector<std::string>& walkthroughs,
                               const std::vector<std::string>& seed, std::ostream& err) {
    CoverageResult result;
    const Quest quest = ReadQuest(quest_dir, main_file);
    if (!quest.main.readable) {
        result.unusable = true;
        result.error = "cannot read the main file " + main_file;
        return result;
    }
    CoverageRecorder recorder(quest);
    for (const std::string& walkthrough : walkthroughs) {
        recorder.Replaying(walkthrough);
        std::vector<std::string> replay = seed;
        replay.insert(replay.end(), {"--check", walkthrough, quest_dir, main_file});
        DiscardBuffer discarded;
        std::ostream screens(&discarded);  // the replay's screens are not wanted here
        std::istream no_input(nullptr);
        const int replayed =
            game::tty::RunProgramReading(replay, no_input, screens, err, {}, &recorder);
        if (replayed == game::tty::kExitUsage) {
            result.unusable = true;
            return result;
        }
        if (replayed != game::tty::kExitOk)
            result.all_ran = false;
    }
    result.stops = recorder.stops();
    result.tallies = {{"locations shown"}, {"actions run"}, {"texts shown"}};
    result.not_covered = NotCovered(quest, recorder, result.tallies.data());
    SortFindings(result.not_covered);
    return result;
}

}  // namespace morvane::explore
