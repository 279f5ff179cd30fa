// The example quest's Russian translation, as players get it: complete by
// the checker, played with --lang, and written in Windows-1251 for older
// tools, its walkthrough holding each way.
#include <gtest/gtest.h>

#include <sstream>

#include "check/subcommands.h"
#include "game/tty/program.h"
#include "shared/text_encoding.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"
#include "tests/translation/gettext_tools.h"

namespace morvane::translation {
namespace {

using test_support::ReadBytes;

// Exit status plus everything a run wrote to its two streams, kept so a failed expectation can
// print the run's output or errors.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the player program in-process, with its input read from a string; the empty default means
// the run gets no typed lines at all.
Outcome Tty(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = game::tty::RunProgram(args, in, out, err, false);
    return {status, out.str(), err.str()};
}

// The same capture for the check program, which takes no input stream.
Outcome Check(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = check::RunCheckProgram(args, out, err);
    return {status, out.str(), err.str()};
}

// Each test gets its own copy of the example quest in a fresh temporary folder, so a test that
// edits town.txt or has msgmerge rewrite the catalog leaves the others untouched.
class ExampleTranslation : public testing::Test {
  protected:
    void SetUp() override {
        // ASSERT stops the test before any of the paths below are used on a quest that was never
        // copied.
        ASSERT_TRUE(test_support::CopyExampleQuest("lantern", quest_)) << "run through CTest";
    }
    // temp_ must stay declared before quest_: members are initialized in declaration order, and
    // quest_ reads temp_.path().
    test_support::TempDir temp_;
    const std::string quest_ = (temp_.path() / "lantern").string();
    // The catalog and the Russian walkthrough are those inside the copy, so changes made to them
    // stay in this test's folder.
    const std::string catalog_ = quest_ + "/translations/ru.po";
    const std::string walkthrough_ = quest_ + "/translations/walkthrough-ru.txt";
};

// With --encoding cp1251 the check also tests that every translation can be written in that code
// page.
TEST_F(ExampleTranslation, IsCompleteAndFitsTheRussianCodePage) {
    EXPECT_TRUE(test_support::MsgfmtAccepts(catalog_));
    const Outcome run =
        Check({"translate", "check", quest_, "main.txt", catalog_, "--encoding", "cp1251"});
    // A clean check writes no findings to out and reports its tally on err.
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
    // The leading blank keeps the translated count out of the match, so only the zero counts are
    // pinned.
    EXPECT_NE(run.err.find(" 0 fuzzy, 0 untranslated, 0 changed, 0 obsolete;"), std::string::npos)
        << run.err;
}

TEST_F(ExampleTranslation, PlaysItsWalkthroughWithLang) {
    // The quest folder stays in English; --lang ru picks its ru catalog, and --check plays the
    // Russian walkthrough against it.
    const Outcome run = Tty({"--raw", "--lang", "ru", "--check", walkthrough_, quest_, "main.txt"});
    EXPECT_EQ(run.status, game::tty::kExitOk) << run.err;
    // The title is matched as UTF-8 bytes here, two per letter, unlike the cp1251 bytes read from
    // disk in the next test.
    EXPECT_NE(run.out.find("Location: \xD0\x93\xD0\xB0\xD0\xB2\xD0\xB0\xD0\xBD\xD1\x8C"),
              std::string::npos);  // "Гавань"
    // The original is untouched, and plays in English without --lang.
    const Outcome english = Tty({"--check", quest_ + "/walkthrough.txt", quest_, "main.txt"});
    EXPECT_EQ(english.status, game::tty::kExitOk) << english.err;
}

TEST_F(ExampleTranslation, WrittenInWindows1251PlaysTheSameWalkthrough) {
    // The written quest goes to its own folder inside the temporary one, away from the copied
    // quest.
    const std::string out_dir = temp_.File("ru-cp1251");
    const Outcome apply = Check({"translate", "apply", quest_, "main.txt", catalog_, "-o", out_dir,
                                 "--encoding", "cp1251"});
    ASSERT_EQ(apply.status, 0) << apply.err << apply.out;
    const std::string town = ReadBytes(out_dir + "/town.txt");
    // The cp1251 output must no longer be valid UTF-8, which shows the texts were converted and
    // not copied as they stand.
    EXPECT_FALSE(shared::IsValidUtf8(town));
    // In cp1251 each letter of the title is a single byte, so six bytes here stand for the twelve
    // matched in UTF-8 above.
    EXPECT_NE(town.find("Title=\xC3\xE0\xE2\xE0\xED\xFC"), std::string::npos);  // "Гавань"
    // No --lang here: the written folder plays as a quest of its own, checked by the same
    // walkthrough used with the catalog above.
    const Outcome run = Tty({"--check", walkthrough_, out_dir, "main.txt"});
    EXPECT_EQ(run.status, game::tty::kExitOk) << run.err;
}

TEST_F(ExampleTranslation, SavedGamesAreSharedBetweenLanguages) {
    // Saved in Russian by the fire in the tavern, loaded in the original.
    const Outcome russian = Tty({"--raw", "--lang", "ru", quest_, "main.txt"},
                                "new\nn\ndo 3\nby-the-fire\nquit\nquit\n");
    ASSERT_EQ(russian.status, game::tty::kExitOk) << russian.err;
    // Checking that the Saving prompt appeared catches a script that no longer reaches the save,
    // before the loads below fail less clearly.
    ASSERT_NE(russian.out.find("Input [Saving]"), std::string::npos) << russian.out;
    const Outcome english = Tty({"--raw", quest_, "main.txt"}, "load\nby-the-fire\nquit\nquit\n");
    EXPECT_NE(english.out.find("Location: The Drowned Rat"), std::string::npos) << english.out;
    // Loading the same save again under --lang ru must reach the same location, now shown by its
    // translated title.
    const Outcome again =
        Tty({"--raw", "--lang", "ru", quest_, "main.txt"}, "load\nby-the-fire\nquit\nquit\n");
    EXPECT_NE(again.out.find("Location: \xD0\xA3\xD1\x82\xD0\xBE\xD0\xBF"), std::string::npos)
        << again.out;  // "Утоп..."
}

TEST_F(ExampleTranslation, AChangedTextIsFoundThenMarkedFuzzyByMsgmerge) {
    const std::string town = quest_ + "/town.txt";
    std::string bytes = ReadBytes(town);
    const std::string old_text = "Text 2=The table drawer stands ajar./";
    ASSERT_NE(bytes.find(old_text), std::string::npos);
    // Only the English source changes; the catalog still holds the old msgid for this place, which
    // is what makes the entry count as changed.
    bytes.replace(bytes.find(old_text), old_text.size(), "Text 2=The drawer is stuck fast./");
    temp_.Write("lantern/town.txt", bytes);

    // With --json the findings go to out as JSON while the tally stays on err; a changed source is
    // reported with exit status 0.
    Outcome run = Check({"translate", "check", quest_, "main.txt", catalog_, "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"code\": \"source-changed\""), std::string::npos) << run.out;
    // Both tallies cover 95 entries: the edited entry leaves the translated count as changed, and
    // after msgmerge it comes back as fuzzy.
    EXPECT_NE(run.err.find("94 translated, 0 fuzzy, 0 untranslated, 1 changed, 0 obsolete"),
              std::string::npos)
        << run.err;

    // A fresh template from the edited quest; msgmerge --update then rewrites the catalog in
    // place, and the shell command quotes each path in single quotes.
    const std::string pot = temp_.File("new.pot");
    ASSERT_EQ(Check({"translate", "extract", quest_, "main.txt", "-o", pot}).status, 0);
    ASSERT_TRUE(test_support::Runs(std::string(MORVANE_MSGMERGE) + " --quiet --update '" +
                                   catalog_ + "' '" + pot + "'"));
    run = Check({"translate", "check", quest_, "main.txt", catalog_});
    EXPECT_NE(run.err.find("94 translated, 1 fuzzy, 0 untranslated, 0 changed, 0 obsolete"),
              std::string::npos)
        << run.err;
    // The warning points at the line of town.txt where the edited text stands, and names the entry
    // by its context.
    EXPECT_NE(run.out.find("town.txt:128: warning: \"town.txt, location 4, text 2\""),
              std::string::npos)
        << run.out;
}

TEST_F(ExampleTranslation, UnknownLanguageNamesTheOnesThereAre) {
    // An unknown language is a usage error whose message lists the catalogs there are, here only
    // ru.
    const Outcome run = Tty({"--lang", "de", "--check", walkthrough_, quest_, "main.txt"});
    EXPECT_EQ(run.status, game::tty::kExitUsage);
    EXPECT_NE(run.err.find("no translation \"de\" (languages: ru)"), std::string::npos) << run.err;
    // --lang with no quest folder given is a usage error as well.
    EXPECT_EQ(Tty({"--lang", "ru"}).status, game::tty::kExitUsage);
}

}  // namespace
}  // namespace morvane::translation
