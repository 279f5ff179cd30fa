// The workspace's incremental linting against the whole quest linted afresh:
// random edits to random files of a small quest of several files (lines
// inserted and deleted, variables renamed, headers broken, exits led to no
// location, locations held twice, actions doubled, steps behind a move),
// the two workspaces' findings compared after each. The plain path
// (SetIncremental(false)) is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "language/workspace.h"
#include "lint/lint.h"
#include "tests/support/temp_dir.h"

namespace {

using morvane::language::QuestWorkspace;
using morvane::quest::Finding;
using morvane::test_support::TempDir;

constexpr int kFiles = 4;
constexpr int kLocationsPerFile = 5;

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> MainLines() {
    std::vector<std::string> lines = {"<HEADER>",
                                      "Name=Diff",
                                      "BPSlots= 2",
                                      "VarShowed=v1",
                                      "VarPt=v2",
                                      "<RESFILES>",
                                      "Num= " + std::to_string(kFiles)};
    for (int i = 1; i <= kFiles; ++i)
        lines.push_back("Res " + std::to_string(i) + "=res" + std::to_string(i) + ".txt");
    lines.insert(lines.end(), {"<VARIABLES>", "Num= 4"});
    for (int i = 1; i <= 4; ++i) {
        lines.push_back("Var " + std::to_string(i) + "A=v" + std::to_string(i));
        lines.push_back("Var " + std::to_string(i) + "N=" + std::to_string(i));
    }
    lines.push_back("<END>");
    return lines;
}

// Locations first..first+count-1 in a ring, each with a text, an action and
// its section of steps naming variables and moving on.
std::vector<std::string> ResourceLines(int first, int count, int total) {
    std::vector<std::string> lines;
    for (int n = first; n < first + count; ++n) {
        const std::string next = std::to_string(n % total + 1);
        const std::string v = "v" + std::to_string(n % 4 + 1);
        lines.insert(lines.end(), {"<LOC_ " + std::to_string(n) + ">",
                                   "Title=Room " + std::to_string(n),
                                   "N= " + next,
                                   "S=0",
                                   "W=0",
                                   "E=0",
                                   "NW=0",
                                   "NE=0",
                                   "SW=0",
                                   "SE=0",
                                   "ActNum= 1",
                                   "TextNum= 1",
                                   "YslA 1=" + v + ">1",
                                   "Actn_ 1=Go on",
                                   "Ysl 1=" + v + "<9",
                                   "Text 1=Room " + std::to_string(n) + "/",
                                   "<ACT_ " + std::to_string(n) + "_ 1>",
                                   "Steps= 2",
                                   "S 1=#" + v + "+1",
                                   "S 2=L " + next});
    }
    lines.push_back("<END>");
    return lines;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// One random edit of one file's text.
class Editor {
  public:
    explicit Editor(unsigned seed) : random_(seed) {}

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    std::string Edit(const std::string& text) {
        std::vector<std::string> lines = Split(text);
        const int total = kFiles * kLocationsPerFile;
        const std::string any_location = std::to_string(Pick(total) + 1);
        switch (Pick(11)) {
            case 0: {  // a line inserted
                static const std::vector<std::string> kPool = {
                    "S 1=L 999",    "Ysl 1=v9>1",  "<loc_ 3>",
                    "N= 77",        "ActNum= 3",   "",
                    "S 2=#v7+1",    "Var 5A=v5",   "<LOC_ 1>",
                    "Text 2=More/", "<ACT_ 2_ 9>", "YslA 1=v3=1",
                    "Steps= 1",     "Title=Again"};
                lines.insert(lines.begin() + Pick(static_cast<int>(lines.size()) + 1),
                             kPool[Pick(static_cast<int>(kPool.size()))]);
                break;
            }
            case 1:  // a line deleted
                if (!lines.empty())
                    lines.erase(lines.begin() + Pick(static_cast<int>(lines.size())));
                break;
            case 2:  // a variable renamed
                return Replace(text, "v" + std::to_string(Pick(4) + 1),
                               "v" + std::to_string(Pick(6) + 1));
            case 3:  // a header broken
                return Replace(text, "<LOC_ " + any_location + ">", "<LOC " + any_location + ">");
            case 4:  // an exit to a missing location
                return Replace(text, "N= " + any_location + "\r\n", "N= 4242\r\n");
            case 5:  // a location held twice
                lines.insert(lines.end(), {"<LOC_ " + any_location + ">", "Title=Twice", "N=0"});
                break;
            case 6:  // a header mended
                return Replace(text, "<LOC " + any_location + ">", "<LOC_ " + any_location + ">");
            case 7:  // a second action with the first one's text: a finding that names a line
                return Replace(Replace(text, "<LOC_ " + any_location + ">\r\n",
                                       "<LOC_ " + any_location + ">\r\nActNum= 2\r\n"),
                               "Actn_ 1=Go on\r\n", "Actn_ 1=Go on\r\nActn_ 2=Go on\r\n");
            case 8:  // a step behind the move, read from the next location's section
                return Replace(text, "<ACT_ " + any_location + "_ 1>\r\nSteps= 2\r\n",
                               "<ACT_ " + any_location + "_ 1>\r\nSteps= 3\r\nS 3=#v1+1\r\n");
            default:  // a keystroke in a text
                for (std::string& line : lines) {
                    if (line.rfind("Text 1=", 0) == 0 && Pick(3) == 0)
                        line.insert(line.size() - 1, "x");
                }
                break;
        }
        return Join(lines);
    }

  private:
    std::mt19937 random_;
};

std::vector<std::tuple<std::string, int, int, std::string, std::string>> Normal(
    const std::vector<Finding>& findings) {
    std::vector<std::tuple<std::string, int, int, std::string, std::string>> normal;
    for (const Finding& finding : findings)
        normal.emplace_back(finding.file, finding.line, static_cast<int>(finding.severity),
                            finding.code, finding.message);
    return normal;
}

TEST(IncrementalLint, EqualsTheWholeQuestLintedAfreshAfterRandomEdits) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TempDir dir;
        std::vector<std::string> paths = {dir.Write("main.txt", Join(MainLines()))};
        for (int i = 1; i <= kFiles; ++i)
            paths.push_back(
                dir.Write("res" + std::to_string(i) + ".txt",
                          Join(ResourceLines((i - 1) * kLocationsPerFile + 1, kLocationsPerFile,
                                             kFiles * kLocationsPerFile))));
        QuestWorkspace incremental(dir.path().string(), "main.txt");
        QuestWorkspace reference(dir.path().string(), "main.txt");
        reference.SetIncremental(false);
        std::vector<std::string> texts;
        for (const std::string& path : paths)
            texts.push_back(morvane::test_support::ReadBytes(path));
        // Every file as an editor's text from the start: a file just written
        // to disk is read again at every look, and the main file read again
        // would make every edit a new shape.
        for (std::size_t file = 0; file < paths.size(); ++file) {
            for (QuestWorkspace* workspace : {&incremental, &reference})
                workspace->SetText(paths[file], texts[file], morvane::language::Encoding::Utf8);
        }
        incremental.Refresh();
        reference.Refresh();
        ASSERT_EQ(Normal(incremental.Findings()), Normal(reference.Findings()));
        std::size_t kept = 0;  // locations not checked again after an edit of their file
        Editor editor(seed);
        for (int step = 0; step < 60; ++step) {
            // The main file seldom: its edits make everything new.
            const int file = editor.Pick(8) == 0 ? 0 : 1 + editor.Pick(kFiles);
            texts[file] = editor.Edit(texts[file]);
            for (QuestWorkspace* workspace : {&incremental, &reference}) {
                workspace->SetText(paths[file], texts[file], morvane::language::Encoding::Utf8);
                workspace->Refresh();
            }
            ASSERT_EQ(Normal(incremental.Findings()), Normal(reference.Findings()))
                << "seed " << seed << ", edit " << step << " of " << paths[file];
            if (file > 0)
                kept +=
                    static_cast<std::size_t>(kLocationsPerFile) -
                    std::min<std::size_t>(incremental.LocationsCheckedLast(), kLocationsPerFile);
        }
        // The edits took the way that keeps locations, not only the whole
        // quest checked again.
        EXPECT_GT(kept, 0u) << "seed " << seed;
    }
}

// The quest index keeps the files it has read while their texts stay: only
// the edited file is read again.
TEST(IncrementalLint, KeepsUnchangedFilesAsRead) {
    TempDir dir;
    dir.Write("main.txt", Join(MainLines()));
    std::vector<std::string> paths;
    for (int i = 1; i <= kFiles; ++i)
        paths.push_back(
            dir.Write("res" + std::to_string(i) + ".txt",
                      Join(ResourceLines((i - 1) * kLocationsPerFile + 1, kLocationsPerFile,
                                         kFiles * kLocationsPerFile))));
    // Files changed in the last few milliseconds are read again at every
    // look (their time cannot tell a later change apart): let them settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QuestWorkspace workspace(dir.path().string(), "main.txt");
    workspace.Refresh();
    const auto before = workspace.Quest().resources;
    workspace.SetText(paths[1], Join(ResourceLines(6, 5, 20)) + "Title=Edited\r\n",
                      morvane::language::Encoding::Utf8);
    workspace.Refresh();
    const auto& after = workspace.Quest().resources;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].index == before[i].index, i != 1) << after[i].name;
}

// Within a file read anew, only the locations whose sections changed are
// checked again; a line added above a location moves it without a check
// when it found nothing.
TEST(IncrementalLint, ChecksAgainOnlyTheLocationsAnEditTouches) {
    const std::string clean = Join(ResourceLines(1, 5, 5));
    // Location 3 with a second "Go on": a finding that names a line.
    const std::string doubled = Replace(clean, "Actn_ 1=Go on\r\nYsl 1=v4<9",
                                        "Actn_ 1=Go on\r\nActn_ 2=Go on\r\nYsl 1=v4<9");
    const std::string doubled_counted = Replace(doubled, "<LOC_ 3>\r\nTitle=Room 3\r\n",
                                                "<LOC_ 3>\r\nTitle=Room 3\r\nActNum= 2\r\n");
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        std::size_t checked;
    };
    const std::vector<Case> cases = {
        {"nothing changed but another file", clean, clean, 0},
        {"a keystroke in one text", clean, Replace(clean, "Text 1=Room 2/", "Text 1=Room 2x/"), 1},
        {"a keystroke in an action section", clean,
         Replace(clean, "<ACT_ 4_ 1>\r\nSteps= 2", "<ACT_ 4_ 1>\r\nSteps=  2"), 1},
        {"a line above all, nothing found", clean, "\r\n" + clean, 0},
        {"a line above all, one location with a finding", doubled_counted, "\r\n" + doubled_counted,
         1},
        {"a line inside the second location", clean,
         Replace(clean, "Title=Room 2\r\n", "Title=Room 2\r\n\r\n"), 1},
        {"the next location's section read behind a move",
         Replace(clean, "<ACT_ 1_ 1>\r\nSteps= 2", "<ACT_ 1_ 1>\r\nSteps= 3"),
         Replace(Replace(clean, "<ACT_ 1_ 1>\r\nSteps= 2", "<ACT_ 1_ 1>\r\nSteps= 3"),
                 "<ACT_ 2_ 1>\r\nSteps= 2", "<ACT_ 2_ 1>\r\nSteps= 2\r\nS 3=M"),
         2},
    };
    for (const Case& test : cases) {
        TempDir dir;
        std::string main = Join(MainLines());
        main =
            Replace(main, "<RESFILES>\r\nNum= " + std::to_string(kFiles), "<RESFILES>\r\nNum= 1");
        const std::string path_main = dir.Write("main.txt", main);
        const std::string path = dir.Write("res1.txt", test.before);
        // Both files as an editor's texts: a file just written to disk would
        // be read again at every look, and the main file read again is a
        // new shape.
        QuestWorkspace workspace(dir.path().string(), "main.txt");
        workspace.SetText(path_main, main, morvane::language::Encoding::Utf8);
        workspace.SetText(path, test.before, morvane::language::Encoding::Utf8);
        workspace.Refresh();
        workspace.SetText(path, test.after, morvane::language::Encoding::Utf8);
        workspace.Refresh();
        QuestWorkspace reference(dir.path().string(), "main.txt");
        reference.SetIncremental(false);
        reference.SetText(path, test.after, morvane::language::Encoding::Utf8);
        reference.Refresh();
        EXPECT_EQ(workspace.LocationsCheckedLast(), test.checked) << test.name;
        EXPECT_EQ(Normal(workspace.Findings()), Normal(reference.Findings())) << test.name;
    }
}

}  // namespace
