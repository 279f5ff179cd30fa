// One quest open in the studio: the language core's editing session (the
// one the language server embeds: the editors' unsaved texts standing in
// for the files, lint and the exploration's findings, every quest file
// watched on the disk, the pause after typing) and the studio's documents
// open in editors (what each file holds on the disk, its encoding and line
// break). No windows: the Qt front end (studio/qt/) shows what this holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/editing_session.h"
#include "quest/finding.h"
#include "studio/quest_document.h"
#include "studio/quest_outline_view.h"

namespace morvane::studio {

class StudioSession {
  public:
    // `dir` absolute; `main_file` relative to it. The session checks the
    // quest only when asked until Start.
    StudioSession(std::string dir, std::string main_file, language::SessionSettings settings = {});

    const std::string& Dir() const { return editing_.Dir(); }
    const std::string& MainFile() const { return editing_.MainFile(); }
    std::string PathOf(const std::string& name) const { return editing_.PathOf(name); }
    language::QuestWorkspace& Workspace() { return editing_.Workspace(); }
    language::EditingSession& Editing() { return editing_; }
    // Starts the session's workers (language::EditingSession::Start).
    void Start(language::SessionCallbacks callbacks, language::EditingSession::Post post) {
        editing_.Start(std::move(callbacks), std::move(post));
    }

    // The document of the file at `path`, read from the disk the first time.
    QuestDocument& Document(const std::string& path);
    bool IsOpen(const std::string& path) const { return documents_.count(path) > 0; }
    std::vector<std::string> OpenPaths() const;

    // The editor's text of `path` (UTF-8) in place of the disk's, until
    // DropText (after a save, or when the editor closes).
    void SetText(const std::string& path, const std::string& utf8);
    void DropText(const std::string& path);
    // Forgets the document of `path` and its editor's text (a file renamed
    // or no longer in the quest).
    void Forget(const std::string& path);

    // Reads and checks the quest again.
    void Refresh();
    // Lint's findings of the last check.
    const std::vector<quest::Finding>& Findings() const { return editing_.LintFindings(); }
    // The exploration's findings of the last check, once it ended.
    const std::vector<quest::Finding>& ExploreFindings() const {
        return editing_.ExploreFindings();
    }
    // Findings of the checks run on the saved quest beside the lint (the
    // translations' completeness, the old saves), by the check's name:
    // each replaces the same check's last ones, and all stay until the
    // check runs again.
    void SetSideFindings(const std::string& check, std::vector<quest::Finding> findings);
    // What Problems lists: lint's findings, the exploration's, then each
    // side check's.
    std::vector<quest::Finding> AllFindings() const;
    const quest::Quest& Quest() const { return editing_.Workspace().Quest(); }
    OutlineView Outline() { return ReadOutline(editing_.Workspace(), &outline_cache_); }

    // The editors' texts that differ from the disk, as quest bytes, and the
    // encoding of every open document, by path.
    std::map<std::string, std::string> UnsavedTexts() const;
    std::map<std::string, Encoding> Encodings() const;

    // The bytes of `path` as the studio sees them: the editor's, else the
    // disk's.
    std::string CurrentBytes(const std::string& path);

    // The files whose change on the disk concerns the quest, each a
    // lexically normal absolute path: the main file, every resource file
    // it lists (present or not, so that one written later is seen) and
    // the rules file.
    std::vector<std::string> WatchedFiles() const { return editing_.WatchedFiles(); }

  private:
    language::EditingSession editing_;
    std::map<std::string, std::unique_ptr<QuestDocument>> documents_;
    OutlineCache outline_cache_;
    std::map<std::string, std::vector<quest::Finding>> side_findings_;
};

}  // namespace morvane::studio
