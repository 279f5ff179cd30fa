// Large generated quests for benchmarks and memory measurements: a ring of
// numbered locations spread over resource files, each with its exits, texts
// and actions, and a walk through it as morvane-tty input.
#pragma once

#include <string>

namespace morvane::bench {

struct QuestShape {
    int locations = 100;
    int files = 1;          // resource files; the locations are split evenly
    int texts = 8;          // per location
    int actions = 6;        // per location
    int steps = 3;          // per action
    int text_length = 110;  // characters of each description text
};

// Writes main.txt and res1.txt ... resN.txt into `dir` (which must exist).
// Location i leads north to i + 1 (the last to 1) and south back to i - 1;
// its texts and actions have conditions on the variables v1 to v4, and
// every action's steps change them. Returns the bytes written.
std::size_t WriteQuest(const std::string& dir, const QuestShape& shape);

// morvane-tty input: a new game, `moves` compass moves through the ring
// (mostly north, every tenth south), the quit of the play window and of the
// menu.
std::string WalkInput(int moves);

}  // namespace morvane::bench
