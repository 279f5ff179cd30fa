// The texts listed for translation are the ones the game shows: for each
// kind of message step, the game runs the step and shows its text, and the
// list holds that text (and nothing where the game shows nothing).
#include "translation/quest_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/game.h"
#include "shared/quest_index.h"
#include "tests/game/quest_fixture.h"

namespace morvane::translation {
namespace {

struct MessageCase {
    const char* name;
    const char* step;
    const char* listed;  // the text listed as step 1's message; nullptr for none
};

std::ostream& operator<<(std::ostream& out, const MessageCase& c) {
    return out << c.name;
}

class MessageStep : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageStep, IsListedAsTheGameShowsIt) {
    const MessageCase& c = GetParam();
    namespace t = test_support;
    t::TempDir dir;
    dir.Write("main.txt",
              t::MainText(t::MainParts()
                              .Vars({{"a", "1"}})
                              .Sections(t::Join({t::Loc(1, "Hall", {"ActNum= 1", "Actn_ 1=Go"}),
                                                 t::Act(1, 1, {c.step})}))));

    t::ScriptedScreen screen;
    game::Game game(screen, std::make_unique<t::FixedRandom>(), [] { return 0.0; });
    game.OpenQuest(dir.path().string(), "main.txt");
    ASSERT_TRUE(game.RunQuest());
    screen.ClearRecords();
    game.DoStep(c.step);
    const std::vector<std::string> shown = screen.Messages();

    shared::QuestIndex index(shared::QuestIndex::Mode::Indexed);
    const QuestTexts texts = ListQuestTexts(index, dir.path().string(), "main.txt");
    ASSERT_TRUE(texts.error.empty()) << texts.error;
    const QuestText* message = nullptr;
    for (const QuestText& text : texts.texts) {
        if (text.kind == TextKind::Message)
            message = &text;
    }
    if (!c.listed) {
        EXPECT_EQ(message, nullptr) << "listed: " << (message ? message->source : "");
        EXPECT_TRUE(shown.empty() || shown.front().empty());
        return;
    }
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->source, c.listed);
    // The game shows it (without the colons a conditional step drops).
    ASSERT_EQ(shown.size(), 1u);
    std::string without_colons = c.listed;
    if (message->conditional_step)
        without_colons.erase(std::remove(without_colons.begin(), without_colons.end(), ':'),
                             without_colons.end());
    EXPECT_EQ(shown.front(), without_colons);
    // Its bytes stand where the list says, so a translation replaces them.
    const std::string bytes = test_support::ReadBytes((dir.path() / "main.txt").string());
    EXPECT_EQ(bytes.substr(message->offset, message->source.size()), message->source);
}

const MessageCase kMessageCases[] = {
    {"plain", "MHello", "Hello"},
    {"blanks kept", "M Hello ", " Hello "},
    {"empty", "M", nullptr},
    {"conditional", ":a=1:MHello", "Hello"},
    {"empty condition", "::MHello", "Hello"},
    {"colon ahead of the letter", ":a=1::MHello", "Hello"},
    {"two colons ahead of the letter", ":a=1:::MHi", "Hi"},
    {"colon inside the text", ":a=1:MNote: open", "Note: open"},
    {"no inner step", ":a=1", nullptr},
    {"another letter", ":a=1:L5", nullptr},
    {"lower-case m", "mHello", nullptr},
    {"blank ahead of the letter", " MHello", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Steps, MessageStep, testing::ValuesIn(kMessageCases),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The steps listed are the ones the game runs: "S 1" up to "Steps=", the
// first line of each, however far the count reaches beyond the lines.
TEST(MessageSteps, AreTheOnesTheGameRuns) {
    namespace t = test_support;
    t::TempDir dir;
    dir.Write("main.txt",
              t::MainText(t::MainParts().Sections(
                  {"<LOC_ 1>", "Title=Hall", "ActNum= 1", "Actn_ 1=Go", "<ACT_ 1_ 1>", "Steps= 30",
                   "S 2=MFirst", "S 2=MSecond", "S 30=MFar", "S 31=MBeyond", "S 02=MOther form"})));
    shared::QuestIndex index(shared::QuestIndex::Mode::Indexed);
    const QuestTexts texts = ListQuestTexts(index, dir.path().string(), "main.txt");
    std::vector<std::pair<long long, std::string>> messages;
    for (const QuestText& text : texts.texts) {
        if (text.kind == TextKind::Message)
            messages.emplace_back(text.step, text.source);
    }
    const std::vector<std::pair<long long, std::string>> expected{{2, "First"}, {30, "Far"}};
    EXPECT_EQ(messages, expected);
}

}  // namespace
}  // namespace morvane::translation
