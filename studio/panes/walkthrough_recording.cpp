#include "studio/panes/walkthrough_recording.h"

#include <sstream>

#include "walkthrough/walkthrough_seed.h"

namespace morvane::studio::panes {

void WalkthroughRecording::Start(double seed, std::string screen, std::int16_t place) {
    seed_ = seed;
    steps_.clear();
    steps_.push_back({"new", {}, std::move(screen), place, {}});
}

void WalkthroughRecording::Add(std::string command, std::vector<std::string> answers,
                               std::string screen, std::optional<std::int16_t> place) {
    steps_.push_back({std::move(command), std::move(answers), std::move(screen), place, {}});
}

std::string WalkthroughRecording::Text() const {
    std::ostringstream text;
    text << "# Recorded in morvane-studio. Replay it with morvane-tty --check.\n";
    // Written so that it reads back as the very seed: a whole one without
    // a fraction, any other with every digit it needs.
    text << "seed " << walkthrough::SeedText(seed_) << "\n";
    for (const RecordedStep& step : steps_) {
        text << step.command << "\n";
        for (const std::string& answer : step.answers)
            text << answer << "\n";
        if (step.place)
            text << "expect location " << *step.place << "\n";
        for (const std::string& fragment : step.expected)
            text << "expect screen " << fragment << "\n";
    }
    // Stopped in the middle of a game: the replay is to end at the menu, as
    // one that reached a win or a death does, not stop short.
    if (!steps_.empty() && steps_.back().place)
        text << "quit\n";
    return text.str();
}

std::vector<std::string> WalkthroughRecording::ScreenLines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (line.find_first_not_of(' ') != std::string::npos)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace morvane::studio::panes
