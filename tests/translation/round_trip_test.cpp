// The whole round of a translation on the example quest: the template is
// extracted, every entry filled by one rule with gettext's own tools
// (msgen, msgfilter), the translated quest written, compared line by line
// with the original, and played through the example's walkthrough with its
// expectations rewritten by the same rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "check/subcommands.h"
#include "game/tty/program.h"
#include "shared/quest_index.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"
#include "tests/translation/gettext_tools.h"
#include "translation/quest_texts.h"

namespace morvane::translation {
namespace {

using test_support::ReadBytes;

// The rule every entry is filled by: letters upper case, and each "A" an
// "Ä", so that the translation needs more than ASCII. Markers stay.
std::string Rule(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        out += upper == 'A' ? std::string("\xC3\x84") : std::string(1, upper);
    }
    return out;
}

// The same rule for msgfilter, as a sed script.
const char* const kRuleForSed =
    "sed -e 'y/abcdefghijklmnopqrstuvwxyz/ABCDEFGHIJKLMNOPQRSTUVWXYZ/' -e 's/A/\xC3\x84/g'";

int RunCheck(const std::vector<std::string>& args, std::string* err_text = nullptr) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = check::RunCheckProgram(args, out, err);
    if (err_text)
        *err_text = err.str();
    return status;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The walkthrough's "expect screen" lines with the quest's texts in them
// rewritten by the rule: from the first place (the start, or behind a
// colon) where the rest of the expectation is part of some quest text.
std::string RewrittenWalkthrough(const std::string& walkthrough,
                                 const std::vector<QuestText>& texts) {
    const std::string prefix = "expect screen ";
    std::string out;
    for (const std::string& line : Lines(walkthrough)) {
        std::string rewritten = line;
        if (line.rfind(prefix, 0) == 0) {
            const std::string shown = line.substr(prefix.size());
            std::vector<std::size_t> starts{0};
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (shown[i] != ':')
                    continue;
                starts.push_back(i + 1);
                if (i + 1 < shown.size() && shown[i + 1] == ' ')
                    starts.push_back(i + 2);
            }
            for (const std::size_t start : starts) {
                const std::string rest = shown.substr(start);
                const bool in_text =
                    rest.size() >= 4 && std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                        return t.source.find(rest) != std::string::npos;
                    });
                if (in_text) {
                    rewritten = prefix + shown.substr(0, start) + Rule(rest);
                    break;
                }
            }
        }
        out += rewritten + "\n";
    }
    return out;
}

TEST(TranslationRoundTrip, ExampleQuestTranslatedByRulePlaysItsWalkthrough) {
    test_support::TempDir temp;
    const std::string quest = (temp.path() / "lantern").string();
    ASSERT_TRUE(test_support::CopyExampleQuest("lantern", quest));
    std::filesystem::remove_all(std::filesystem::path(quest) / "translations");
    const std::string pot = temp.File("lantern.pot");
    const std::string po = temp.File("rule.po");
    const std::string out_dir = temp.File("translated");

    ASSERT_EQ(RunCheck({"translate", "extract", quest, "main.txt", "-o", pot}), 0);
    EXPECT_TRUE(test_support::MsgfmtAccepts(pot));
    // Equal texts in four places are four entries, each with its context.
    const std::string template_text = ReadBytes(pot);
    std::size_t put_away = 0;
    for (std::size_t at = 0;
         (at = template_text.find("msgid \"Put it away\"", at)) != std::string::npos; ++at)
        ++put_away;
    EXPECT_EQ(put_away, 4u);
    EXPECT_NE(
        template_text.find("msgctxt \"tower.txt, location 53, action 1\"\nmsgid \"Put it away\""),
        std::string::npos);
    EXPECT_NE(ReadBytes(pot).find("\"Content-Type: text/plain; charset=UTF-8\\n\""),
              std::string::npos);
    ASSERT_TRUE(test_support::Runs(std::string(MORVANE_MSGEN) + " '" + pot + "' | " +
                                   MORVANE_MSGFILTER + " --keep-header -o '" + po + "' " +
                                   kRuleForSed));
    EXPECT_TRUE(test_support::MsgfmtAccepts(po));

    std::string summary;
    ASSERT_EQ(RunCheck({"translate", "apply", quest, "main.txt", po, "-o", out_dir}, &summary), 0)
        << summary;
    EXPECT_EQ(RunCheck({"translate", "check", quest, "main.txt", po}, &summary), 0) << summary;
    EXPECT_NE(summary.find(" 0 fuzzy, 0 untranslated, 0 changed, 0 obsolete"), std::string::npos)
        << summary;

    // Each file differs from the original only in its texts, ruled.
    shared::QuestIndex index;
    const QuestTexts listed = ListQuestTexts(index, quest, "main.txt");
    ASSERT_TRUE(listed.error.empty());
    ASSERT_GT(listed.texts.size(), 80u);
    for (const std::string name : {"main.txt", "town.txt", "tower.txt", "walkthrough.txt"}) {
        std::string expected = ReadBytes(quest + "/" + name);
        const std::vector<std::string> original = Lines(expected);
        std::set<std::size_t> changed_lines;
        for (auto it = listed.texts.rbegin(); it != listed.texts.rend(); ++it) {
            if (it->file != name || Rule(it->source) == it->source)
                continue;
            expected.replace(it->offset, it->source.size(), Rule(it->source));
            changed_lines.insert(it->line);
        }
        const std::vector<std::string> translated = Lines(ReadBytes(out_dir + "/" + name));
        ASSERT_EQ(translated.size(), original.size()) << name;
        EXPECT_EQ(translated, Lines(expected)) << name;
        for (std::size_t i = 0; i < original.size(); ++i)
            EXPECT_EQ(original[i] != translated[i], changed_lines.count(i + 1) == 1)
                << name << ":" << i + 1;
    }

    const std::string walkthrough =
        temp.Write("walkthrough.txt",
                   RewrittenWalkthrough(ReadBytes(quest + "/walkthrough.txt"), listed.texts));
    ASSERT_NE(ReadBytes(walkthrough).find("expect screen Location: S\xC3\x84LTMERE H\xC3\x84RBOUR"),
              std::string::npos);
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(game::tty::RunProgram({"--raw", "--check", walkthrough, out_dir, "main.txt"}, in, out,
                                    err, false),
              game::tty::kExitOk)
        << err.str();
    EXPECT_NE(out.str().find("YOU WIN!"), std::string::npos);
}

}  // namespace
}  // namespace morvane::translation
