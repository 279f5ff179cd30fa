// The quest as an editor shows it: the checker's own reading of the quest
// (quest::ReadQuest, lint::LintQuest) through one quest index that stands
// the editor's unsaved texts in for the files on disk (as overlays, so every
// lookup stays indexed). The language core's functions (language.h) answer
// from here; the front ends have no rules of their own.
//
//   QuestWorkspace workspace(dir, "main.txt");
//   workspace.SetEditorText(path, utf8_text);  // at each change
//   workspace.Refresh();
//   DiagnosticsByPath(workspace);
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "language/line_tokens.h"
#include "language/text_map.h"
#include "lint/lint.h"
#include "quest/finding.h"
#include "quest/quest_files.h"
#include "shared/quest_index.h"

namespace morvane::language {

class QuestWorkspace {
  public:
    // `dir` absolute; `main_file` as the game is given it (relative to it).
    QuestWorkspace(std::string dir, std::string main_file);

    const std::string& Dir() const { return dir_; }
    const std::string& MainFile() const { return main_file_; }
    // The lexically normal path of a quest file's name.
    std::string PathOf(const std::string& name) const;

    // The editor's text of the file at `path` (quest bytes, in the file's
    // encoding), read in place of the disk's until DropText.
    void SetText(const std::string& path, std::string bytes, Encoding encoding);
    // The same from the editor's UTF-8 text: the file keeps the encoding it
    // has on disk (EditorEncoding). Returns the quest bytes set.
    const std::string& SetEditorText(const std::string& path, std::string_view utf8);
    void DropText(const std::string& path);
    // The encoding an editor's text of the file at `path` is saved in: the
    // file's on disk (UTF-8 for a new file).
    static Encoding EditorEncoding(const std::string& path);
    // The texts set, by path, for an exploration of what the author sees.
    std::shared_ptr<const std::map<std::string, std::string>> Texts() const;

    // Reads the quest again (open texts and the disk as they are now) and
    // lints it. Files read as before keep their findings from the last
    // time while the quest's shape stays (lint::QuestShapeKey), and in a
    // file read anew only the locations whose sections changed are checked
    // again (lint::LocationLintCache); the quest-wide checks run every
    // time.
    void Refresh();
    // Whether Refresh keeps findings of unchanged files (on by default); off,
    // it lints the whole quest afresh: the reference.
    void SetIncremental(bool incremental);
    const quest::Quest& Quest() const { return quest_; }
    const std::vector<quest::Finding>& Findings() const { return findings_; }
    // How many locations the last Refresh checked afresh.
    std::size_t LocationsCheckedLast() const { return locations_checked_; }

    // The quest's files, each name once: the main file, then the resource
    // files in list order.
    std::vector<const quest::QuestFile*> Files() const;
    // The quest file at `path` (main or listed), if the quest has it.
    const quest::QuestFile* FileAt(const std::string& path) const;
    const quest::QuestFile* FileNamed(const std::string& name) const;
    // The positions of one file as read now.
    const TextMap& MapOf(const quest::QuestFile& file);

    // The quest's rules file (check/rules.h), which is no quest file of the
    // game's but is checked with the quest: its path, and the positions of
    // its text as the last Refresh read it (the editor's, else the disk's);
    // null when there is neither.
    std::string RulesPath() const;
    const TextMap* RulesMap();

  private:
    // What Refresh keeps between two lintings.
    struct LintCache {
        std::shared_ptr<const shared::SectionIndex> main;  // the shape's main file, held
        lint::QuestShapeKey shape;
        std::unordered_map<std::string, lint::ConditionVerdict> verdicts;
        struct File {
            std::shared_ptr<const shared::SectionIndex> index;
            lint::FileFindings findings;
            lint::LocationLintCache locations;  // its locations' findings
        };
        std::map<std::string, File> files;  // by name
    };
    void Lint();
    void ReadRules();

    struct Mapped {
        std::shared_ptr<const shared::SectionIndex> index;
        std::unique_ptr<TextMap> map;
    };

    std::string dir_;
    std::string main_file_;
    shared::QuestIndex index_{shared::QuestIndex::Mode::Indexed};
    std::map<std::string, std::string> texts_;
    std::map<std::string, Encoding> encodings_;
    quest::Quest quest_;
    std::vector<quest::Finding> findings_;
    bool incremental_ = true;
    std::size_t locations_checked_ = 0;
    LintCache lint_cache_;
    std::map<std::string, Mapped> maps_;
    std::optional<std::string> rules_bytes_;
    std::unique_ptr<TextMap> rules_map_;  // of rules_bytes_, made when asked
};

// Visits every line of every section of `file` that the game can read (the
// header lines and the lines behind them), with the kind of its section,
// its quest line number and its text: visit(SectionKind, int, string_view).
template <typename Visit>
void ForEachLine(const quest::QuestFile& file, const TextMap& map, Visit visit) {
    const shared::SectionIndex& index = *file.index;
    for (std::size_t id = 0; id < index.SectionCount(); ++id) {
        const auto header = index.HeaderAt(id);
        const SectionKind kind = KindOfSection(header.text);
        visit(kind, static_cast<int>(header.line), header.text);
        auto lines = index.Lines(id);
        for (shared::SectionLine line; lines.Next(line);) {
            if (!line.key.empty() && line.key.front() == '<')
                continue;  // the next section's header
            const int number = static_cast<int>(line.line);
            visit(kind, number, map.QuestLine(number));
        }
    }
}

// The quest main file of folder `dir`: the "*.txt" with a "<HEADER>" and a
// "<RESFILES>" section, the first by name when several have them.
std::optional<std::string> FindMainFile(const std::string& dir);
// Whether the text of a quest file has what makes it a main file: a
// "<HEADER>" and a "<RESFILES>" section.
bool IsMainFileText(const std::string& bytes);

}  // namespace morvane::language
