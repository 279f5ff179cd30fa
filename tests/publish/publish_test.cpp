// morvane-publish: the encoders of the page, its command line, the refusal
// of a quest with lint errors, and the folder and single file it writes
// (with a stand-in engine, so no emscripten build is needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "publish/language_names.h"
#include "publish/program.h"
#include "publish/published_page.h"
#include "tests/support/example_quest.h"
#include "tests/support/temp_dir.h"

namespace morvane::publish {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// Checks morvane-publish from its smallest pieces up to whole runs. The Base64 and script-literal
// encoders, the single-file inliner, the quest manifest script, the option parser and the language
// names are called directly. Every other test goes through RunProgram with its output captured in
// string streams, publishing into a fresh TempDir against a small engine folder that FakeEngine
// writes there. Those runs check each exit status (ok, usage, lint errors, failed, cancelled), the
// files that reach the output, and that a refused, failed or cancelled run leaves no page behind.
// The last two tests pass a PublishControl whose cancel flag and progress callback drive the run
// from outside.
TEST(Base64, MatchesTheStandardsVectors) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string encoded;
    };
    // Standard Base64 groups three bytes into four characters and pads a short last group with
    // '=': "f" (0x66) splits into the 6-bit values 25 and 32, which give "Zg", and two '=' fill
    // the group.
    const Case cases[] = {
        {"empty", "", ""},
        {"one byte", "f", "Zg=="},
        {"two bytes", "fo", "Zm8="},
        {"three bytes", "foo", "Zm9v"},
        {"six bytes", "foobar", "Zm9vYmFy"},
        {"high bytes", "\xcf\xf0\xff", "z/D/"},
        {"zero bytes", std::string("\0\0", 2), "AAA="},
    };
    // The two zero bytes are built with an explicit length of 2; a plain literal would stop at the
    // first NUL and encode as empty.
    for (const Case& c : cases)
        EXPECT_EQ(c.encoded, Base64(c.bytes)) << c.name;
}

TEST(ScriptString, NothingInItCanEndTheScriptOrTheString) {
    struct Case {
        const char* name;
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"plain", "main.txt", "\"main.txt\""},
        {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        {"closing script tag", "</script>", "\"\\u003c/script\\u003e\""},
        {"line feed", "a\nb", "\"a\\u000ab\""},
        {"UTF-8 passes", "\xd0\x9f", "\"\xd0\x9f\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.literal, ScriptString(c.text)) << c.name;
}

TEST(SingleFilePage, InlinesEveryPieceAndRefusesATemplateThatLacksOne) {
    // The template's four tags are separated by '|' so that the expected page shows each
    // replacement in its own place.
    const std::string page =
        "<link rel=\"stylesheet\" href=\"morvane.css\">|<script src=\"quest.js\"></script>|"
        "<script src=\"morvane-web.js\"></script>|<script src=\"morvane.js\"></script>";
    // Arguments are, in order, the stylesheet, the quest script, the wasm script, the engine's
    // script and the page's script; WasmScript("abc") carries "abc" as Base64 "YWJj" and is placed
    // just before the engine's script.
    const auto single =
        SingleFilePage(page, "body{}", "var q;", WasmScript("abc"), "var e = '</b>';", "var p;");
    ASSERT_TRUE(single);
    // The engine's "</b>" comes out as "<\/b>", so no closing tag inside an inlined script can end
    // it early.
    EXPECT_EQ(
        "<style>\nbody{}</style>|<script>\nvar q;</script>|"
        "<script>\nwindow.MORVANE_WASM = \"YWJj\";\n</script>\n<script>\nvar e = "
        "'<\\/b>';</script>|"
        "<script>\nvar p;</script>",
        *single);
    // A template that lacks the tags yields no page at all instead of a page with pieces left out.
    EXPECT_FALSE(SingleFilePage("<html></html>", "", "", "", "", ""));
}

TEST(QuestScript, ListsTheFilesAndInlinesThemOnlyWhenAsked) {
    // "abc" encodes to "YWJj" and the translation's "xyz" to "eHl6", the strings searched for
    // below.
    const PublishedQuest quest{"lantern/main.txt",
                               "main.txt",
                               {{"main.txt", "abc"}},
                               {{"ru", "Русский", {{"main.txt", "xyz"}}}}};
    // Without inlining the script only lists the files, so no encoded data appears; mainFile is
    // written either way.
    EXPECT_EQ(std::string::npos, QuestScript(quest, false).find("YWJj"));
    EXPECT_NE(std::string::npos, QuestScript(quest, true).find("data: \"YWJj\""));
    EXPECT_NE(std::string::npos, QuestScript(quest, true)
                                     .find("{ code: \"ru\", name: \"Русский\", files: [\n      "
                                           "{ name: \"main.txt\", data: \"eHl6\" },"));
    EXPECT_NE(std::string::npos, QuestScript(quest, false).find("mainFile: \"main.txt\""));
}

TEST(PublishOptions, ReadTheCommandLine) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool ok;
    };
    // A run needs two operands and an output given as "-o DIR" or "--output=DIR"; an unknown
    // option rejects the whole line, while --help needs nothing else.
    const Case cases[] = {
        {"folder", {"q", "main.txt", "-o", "out"}, true},
        {"long output after", {"q", "main.txt", "--output=out", "--single-file"}, true},
        {"no output", {"q", "main.txt"}, false},
        {"one operand", {"q", "-o", "out"}, false},
        {"unknown option", {"q", "main.txt", "-o", "out", "--bogus"}, false},
        {"help alone", {"--help"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, ParseOptions(c.args).options.has_value()) << c.name;
    // The flags may follow the operands in any order; out_dir keeps the path exactly as given.
    const auto options = ParseOptions({"q", "m.txt", "-o", "out", "--force", "--single-file"});
    ASSERT_TRUE(options.options);
    EXPECT_TRUE(options.options->force);
    EXPECT_TRUE(options.options->single_file);
    EXPECT_EQ("out", options.options->out_dir);
}

// A stand-in for the built page and engine.
std::string FakeEngine(const TempDir& dir) {
    // The template holds the same four tags SingleFilePage needs, and each engine file's text is a
    // comment naming the file, so a test can find that file's text inside a single page.
    dir.Write("engine/index.html",
              "<link rel=\"stylesheet\" href=\"morvane.css\"><script src=\"quest.js\"></script>"
              "<script src=\"morvane-web.js\"></script><script src=\"morvane.js\"></script>");
    for (const char* name : {"morvane.css", "morvane.js", "morvane-web.js", "morvane-web.wasm"})
        dir.Write(std::string("engine/") + name, std::string("/* ") + name + " */");
    return dir.File("engine");
}

// The exit status and both captured streams of one run.
struct PublishRun {
    int status;
    std::string out, err;
};

PublishRun Publish(std::vector<std::string> args) {
    std::ostringstream out, err;
    // RunProgram gets a program path that does not exist; every run that needs an engine names its
    // folder with --engine.
    const int status = RunProgram(args, "/nonexistent/bin/morvane-publish", out, err);
    return {status, out.str(), err.str()};
}

std::string Fixture(const std::string& name) {
    return (test_support::SourceDir() / "tests" / "fixtures" / name).string();
}

TEST(Publish, WritesTheFolderWithTheQuestsFiles) {
    TempDir dir;
    const std::string engine = FakeEngine(dir);
    const std::string source = (test_support::SourceDir() / "examples" / "lantern").string();
    // The lantern example is published in folder form.
    const PublishRun run = Publish({source, "main.txt", "-o", dir.File("out"), "--engine", engine});
    ASSERT_EQ(kExitOk, run.status) << run.err;
    // The page, the four engine files, the manifest and each quest file must be regular files in
    // the output.
    for (const char* name :
         {"index.html", "morvane.css", "morvane.js", "morvane-web.js", "morvane-web.wasm",
          "quest.js", "quest/main.txt", "quest/town.txt", "quest/tower.txt"})
        EXPECT_TRUE(fs::is_regular_file(dir.path() / "out" / name)) << name;
    // Only the quest's files are copied: walkthrough.txt must not land in out/quest.
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "quest" / "walkthrough.txt"));
    // Quest files are copied byte for byte.
    EXPECT_EQ(test_support::ReadBytes(source + "/town.txt"),
              test_support::ReadBytes(dir.File("out/quest/town.txt")));
    // The Russian translation, its translated files beside the originals.
    const std::string russian_town = test_support::ReadBytes(dir.File("out/quest-ru/town.txt"));
    EXPECT_NE(std::string::npos, russian_town.find("Title=\xD0\x93\xD0\xB0\xD0\xB2"));  // "Гав"
    // The manifest lists the translation by code and by its own name.
    EXPECT_NE(std::string::npos, test_support::ReadBytes(dir.File("out/quest.js"))
                                     .find("{ code: \"ru\", name: \"Русский\", files: ["));
}

// The page's language choice shows each catalog's language by its own name;
// a code no language answers to stays as it is.
TEST(LanguageNames, EachLanguageInItsOwnWords) {
    // A code with no known language, including a modifier no language answers to and the empty
    // code, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"fr", "Français"},
        {"ru", "Русский"},
        {"de", "Deutsch"},
        {"pt_BR", "Português (Brasil)"},
        {"sr@latin", "srpski (latinica)"},
        {"sr@cyrillic", "српски (ћирилица)"},
        {"xx", "xx"},
        {"de@formal", "de@formal"},
        {"", ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(name, LanguageName(code)) << code;
}

TEST(Publish, WritesOneFileThatHoldsEverything) {
    TempDir dir;
    const std::string engine = FakeEngine(dir);
    // --single-file puts the whole site into one page.
    const PublishRun run = Publish({Fixture("cp1251"), "main.txt", "-o", dir.File("out"),
                                    "--engine", engine, "--single-file", "--force"});
    ASSERT_EQ(kExitOk, run.status) << run.err;
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(dir.path() / "out"))
        written.push_back(entry.path().filename().string());
    // The output folder holds index.html and nothing else.
    EXPECT_EQ(std::vector<std::string>{"index.html"}, written);
    const std::string page = test_support::ReadBytes(dir.File("out/index.html"));
    EXPECT_NE(std::string::npos, page.find("/* morvane-web.js */"));
    // The wasm binary goes in through WasmScript, and the quest's main file is embedded as the
    // Base64 of its bytes exactly as read from disk.
    EXPECT_NE(std::string::npos, page.find(WasmScript("/* morvane-web.wasm */")));
    EXPECT_NE(std::string::npos,
              page.find(Base64(test_support::ReadBytes(Fixture("cp1251") + "/main.txt"))));
}

TEST(Publish, RefusesAQuestWithLintErrorsUnlessForced) {
    TempDir dir;
    const std::string engine = FakeEngine(dir);
    // The lint_no_start fixture fails lint with a [no-start] error.
    const std::vector<std::string> args = {Fixture("lint_no_start"), "main.txt", "-o",
                                           dir.File("out"),          "--engine", engine};
    const PublishRun refused = Publish(args);
    EXPECT_EQ(kExitLintErrors, refused.status);
    EXPECT_NE(std::string::npos, refused.err.find("[no-start]"));
    EXPECT_NE(std::string::npos, refused.err.find("nothing was published; --force"));
    // A refused run does not even create the output folder.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));

    std::vector<std::string> forced = args;
    forced.push_back("--force");
    const PublishRun published = Publish(forced);
    EXPECT_EQ(kExitOk, published.status) << published.err;
    // With --force the lint errors are still reported on err, followed by a note that publishing
    // went ahead.
    EXPECT_NE(std::string::npos, published.err.find("publishing it all the same (--force)"));
    EXPECT_TRUE(fs::exists(dir.path() / "out" / "index.html"));
}

TEST(Publish, SaysWhatIsMissing) {
    TempDir dir;
    // A missing engine folder is a failed run.
    const PublishRun no_engine = Publish({Fixture("lint_clean"), "main.txt", "-o", dir.File("out"),
                                          "--engine", dir.File("nowhere")});
    EXPECT_EQ(kExitFailed, no_engine.status);
    EXPECT_NE(std::string::npos, no_engine.err.find("cannot find the web engine"));
    // A quest folder with no readable main file counts as a usage error, not a failure; FakeEngine
    // is called here so that only the quest is missing.
    const PublishRun no_main =
        Publish({dir.File("none"), "main.txt", "-o", dir.File("out"), "--engine", FakeEngine(dir)});
    EXPECT_EQ(kExitUsage, no_main.status);
    EXPECT_NE(std::string::npos, no_main.err.find("cannot read the main file"));
}

// One file that cannot be read: a listed resource file that is missing or
// is no regular file is lint's error, so nothing is published; a file of
// the page's engine that is missing fails the run before anything is
// written, in either form of the page.
TEST(Publish, OneFileThatCannotBeReadPublishesNothing) {
    struct Case {
        const char* name;
        const char* fixture;
        // The engine file is removed from the fresh engine folder before the run.
        const char* engine_file_removed;  // nullptr: the engine is whole
        bool single_file;
        int status;
        const char* says;
    };
    // Both lint cases come from one fixture, whose listed names do not exist on disk, one of them
    // differing only in case from another name; each is reported as a resource file that does not
    // exist.
    const Case cases[] = {
        {"a listed file is missing", "lint_missing_file", nullptr, false, kExitLintErrors,
         "the resource file \"gone.txt\" does not exist"},
        {"a listed file differs in case", "lint_missing_file", nullptr, true, kExitLintErrors,
         "the resource file \"Glasshouse.txt\" does not exist"},
        {"the page's script is missing", "lint_clean", "morvane.js", false, kExitFailed,
         "cannot read "},
        {"the engine's script is missing", "lint_clean", "morvane-web.js", false, kExitFailed,
         "cannot read "},
        {"the engine's script is missing, one file", "lint_clean", "morvane-web.js", true,
         kExitFailed, "cannot read "},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string engine = FakeEngine(dir);
        if (c.engine_file_removed)
            fs::remove(fs::path(engine) / c.engine_file_removed);
        std::vector<std::string> args = {Fixture(c.fixture), "main.txt", "-o",
                                         dir.File("out"),    "--engine", engine};
        if (c.single_file)
            args.push_back("--single-file");
        const PublishRun run = Publish(args);
        EXPECT_EQ(c.status, run.status) << c.name << "\n" << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.says)) << c.name << "\n" << run.err;
        if (c.engine_file_removed) {
            EXPECT_NE(std::string::npos, run.err.find(c.engine_file_removed)) << c.name;
        }
        // No case writes a page, and none prints anything on out.
        EXPECT_FALSE(fs::exists(dir.path() / "out" / "index.html")) << c.name;
        EXPECT_TRUE(run.out.empty()) << c.name << "\n" << run.out;
    }
}

// --force publishes a quest whose listed file cannot be read as the game
// plays it from the disk: without that file, every other file in place.
TEST(Publish, ForcedPublishingLeavesOutTheFilesThatCannotBeRead) {
    TempDir dir;
    const PublishRun run = Publish({Fixture("lint_missing_file"), "main.txt", "-o", dir.File("out"),
                                    "--engine", FakeEngine(dir), "--force"});
    // --force turns the missing-file errors into a report on err and publishes what can be read.
    ASSERT_EQ(kExitOk, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("[missing-file]")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("publishing it all the same (--force)"));
    std::vector<std::string> published;
    for (const auto& entry : fs::directory_iterator(dir.path() / "out" / "quest"))
        published.push_back(entry.path().filename().string());
    std::sort(published.begin(), published.end());
    // Only the readable files reach out/quest; the listing is sorted because directory order is
    // not fixed.
    EXPECT_EQ((std::vector<std::string>{"main.txt", "rooms.txt"}), published);
    const std::string manifest = test_support::ReadBytes(dir.File("out/quest.js"));
    // The manifest names no left-out file under either spelling of its case.
    for (const char* left_out : {"gone.txt", "Glasshouse.txt", "glasshouse.txt"})
        EXPECT_EQ(std::string::npos, manifest.find(left_out)) << left_out << "\n" << manifest;
}

TEST(Publish, RefusesAResourceFileOutsideTheQuestFolder) {
    TempDir dir;
    dir.Write("outside.txt", "<LOC_ 1>\r\nTitle=Away\r\n");
    // The quest lists "../outside.txt", a path that climbs out of the quest folder.
    dir.Write("quest/main.txt",
              "<HEADER>\r\nName=Q\r\nBPSlots= 1\r\n<RESFILES>\r\nNum= 1\r\nRes 1=../outside.txt\r\n"
              "<VARIABLES>\r\nNum= 0\r\n<END>\r\n");
    const PublishRun run = Publish({dir.File("quest"), "main.txt", "-o", dir.File("out"),
                                    "--engine", FakeEngine(dir), "--force"});
    // This is a failed run even with --force: the path check does not yield to the flag the way
    // lint errors do.
    EXPECT_EQ(kExitFailed, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("lies outside the quest folder"));
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "index.html"));
}

// The names in `dir`, sorted: the output and any folder left beside it.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    // Paths are relative to `dir` and sorted, so two listings compare equal regardless of the
    // order the iterator walks in.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.push_back(fs::relative(entry.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

// A run cancelled between two files writes nothing and leaves nothing
// beside the output: neither a page made up to there nor the folder it was
// made in. An output folder already there keeps its old files untouched.
TEST(Publish, ACancelledRunLeavesTheOutputAsItWas) {
    // When the caller cancels: at the first file read, or after the first
    // or the last file written.
    enum class When { kReading, kFirstWritten, kLastWritten };
    struct Case {
        const char* name;
        When when;
        bool output_there;
        bool single_file;
    };
    const Case cases[] = {
        {"while reading the quest", When::kReading, false, false},
        {"after the first file written", When::kFirstWritten, false, false},
        {"after the last file written", When::kLastWritten, false, false},
        {"into a folder already there", When::kFirstWritten, true, false},
        {"one file", When::kLastWritten, false, true},
    };
    const std::string source = (test_support::SourceDir() / "examples" / "lantern").string();
    for (const Case& c : cases) {
        TempDir dir;
        const std::string engine = FakeEngine(dir);
        // The output goes inside "site" so that the listing also catches any folder left beside
        // the output.
        fs::create_directory(dir.path() / "site");
        if (c.output_there)
            dir.Write("site/out/old.html", "old");
        // A snapshot taken before the run; a cancelled run must leave exactly this listing.
        const std::vector<std::string> before = Listing(dir.path() / "site");
        std::atomic<bool> cancel{false};
        PublishControl control;
        control.cancel = &cancel;
        // The callback raises the cancel flag and never lowers it. A call with total 0 comes
        // before any file is written.
        control.progress = [&](std::size_t done, std::size_t total) {
            switch (c.when) {
                case When::kReading:
                    cancel = true;
                    break;
                case When::kFirstWritten:
                    cancel = cancel || done == 1;
                    break;
                case When::kLastWritten:
                    // The total > 0 test matters: on a reading call done and total are both 0, so
                    // done == total alone would cancel before anything was written.
                    cancel = cancel || (total > 0 && done == total);
                    break;
            }
        };
        std::vector<std::string> args = {source,     "main.txt", "-o", dir.File("site/out"),
                                         "--engine", engine};
        if (c.single_file)
            args.push_back("--single-file");
        std::ostringstream out, err;
        const int status = RunProgram(args, "/nonexistent/bin/morvane-publish", out, err, control);
        EXPECT_EQ(kExitCancelled, status) << c.name << "\n" << err.str();
        EXPECT_NE(std::string::npos, err.str().find("cancelled; nothing was written")) << c.name;
        EXPECT_TRUE(out.str().empty()) << c.name;
        // The listing is the same as before: no partial page, no working folder, and an existing
        // output keeps old.html.
        EXPECT_EQ(before, Listing(dir.path() / "site")) << c.name;
    }
}

// The progress counts the files written up to all of them; a run that is
// not cancelled writes what a run without a caller writes.
TEST(Publish, ProgressCountsTheFilesUpToAll) {
    TempDir dir;
    const std::string engine = FakeEngine(dir);
    const std::string source = (test_support::SourceDir() / "examples" / "lantern").string();
    std::atomic<bool> cancel{false};
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    PublishControl control;
    control.cancel = &cancel;
    // Every progress call is recorded as (done, total).
    control.progress = [&](std::size_t done, std::size_t total) { seen.emplace_back(done, total); };
    std::ostringstream out, err;
    ASSERT_EQ(kExitOk,
              RunProgram({source, "main.txt", "-o", dir.File("followed"), "--engine", engine},
                         "/nonexistent/bin/morvane-publish", out, err, control))
        << err.str();
    ASSERT_FALSE(seen.empty());
    // The last call's total counts all files, and its done must have reached it.
    const std::size_t all = seen.back().second;
    EXPECT_EQ(all, seen.back().first);
    // Each call with a nonzero total marks one file written, so there are as many such calls as
    // files.
    const std::size_t written =
        std::count_if(seen.begin(), seen.end(), [](const auto& step) { return step.second > 0; });
    EXPECT_EQ(all, written);
    // done never goes backwards.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1].first, seen[i].first) << i;
    const PublishRun plain =
        Publish({source, "main.txt", "-o", dir.File("plain"), "--engine", engine});
    ASSERT_EQ(kExitOk, plain.status) << plain.err;
    // A run with a control that never cancels writes the same tree as a run without one.
    EXPECT_EQ(Listing(dir.path() / "plain"), Listing(dir.path() / "followed"));
    // Directories are taken out of the listing, so `all` must equal the number of files in the
    // plain output.
    EXPECT_EQ(all, Listing(dir.path() / "plain").size() -
                       static_cast<std::size_t>(std::count_if(
                           fs::recursive_directory_iterator(dir.path() / "plain"),
                           fs::recursive_directory_iterator(),
                           [](const fs::directory_entry& entry) { return entry.is_directory(); })));
}

}  // namespace
}  // namespace morvane::publish
