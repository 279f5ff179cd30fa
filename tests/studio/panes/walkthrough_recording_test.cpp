// The text a recording writes: its seed line reads back, through the
// replay's own parser, as the seed the game was played with.
#include "studio/panes/walkthrough_recording.h"

#include <gtest/gtest.h>

#include <sstream>

#include "walkthrough/walkthrough_seed.h"

namespace morvane::studio::panes {
namespace {

std::string SeedLineOf(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (walkthrough::IsSeedLine(line))
            return line;
    return {};
}

TEST(WalkthroughRecording, ItsSeedLineReadsBackAsTheSeedPlayed) {
    struct Case {
        const char* name;
        double seed;
        const char* line;
    };
    const Case cases[] = {
        {"whole", 1, "seed 1"},
        {"clock seconds", 1765670400, "seed 1765670400"},
        {"negative", -3, "seed -3"},
        {"fraction", 12.5, "seed 12.5"},
        {"fraction needing many digits", 0.123456789012, "seed 0.123456789012"},
    };
    for (const Case& c : cases) {
        WalkthroughRecording recording;
        recording.Start(c.seed, "screen", 1);
        const std::string line = SeedLineOf(recording.Text());
        EXPECT_EQ(line, c.line) << c.name;
        const auto parsed = walkthrough::ParseSeedLine(line);
        ASSERT_TRUE(parsed.seed) << c.name;
        EXPECT_EQ(*parsed.seed, c.seed) << c.name;
    }
}

}  // namespace
}  // namespace morvane::studio::panes
