// One quest open in the studio: its folder and main file, the checker's
// reading of it with the editors' unsaved texts standing in for the files,
// the findings, and the documents open in editors. No windows: the Qt
// front end (studio/qt/) shows what this holds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "language/workspace.h"
#include "quest/finding.h"
#include "studio/quest_document.h"
#include "studio/quest_outline_view.h"

namespace morvane::studio {

class StudioSession {
  public:
    // `dir` absolute; `main_file` relative to it.
    StudioSession(std::string dir, std::string main_file);

    const std::string& Dir() const { return workspace_.Dir(); }
    const std::string& MainFile() const { return workspace_.MainFile(); }
    std::string PathOf(const std::string& name) const { return workspace_.PathOf(name); }
    language::QuestWorkspace& Workspace() { return workspace_; }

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
    const std::vector<quest::Finding>& Findings() const { return workspace_.Findings(); }
    // Findings of the checks run on the saved quest beside the lint (the
    // translations' completeness, the old saves), by the check's name:
    // each replaces the same check's last ones, and all stay until the
    // check runs again.
    void SetSideFindings(const std::string& check, std::vector<quest::Finding> findings);
    // What Problems lists: the lint's findings, then each side check's.
    std::vector<quest::Finding> AllFindings() const;
    const quest::Quest& Quest() const { return workspace_.Quest(); }
    OutlineView Outline() { return ReadOutline(workspace_, &outline_cache_); }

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
    std::vector<std::string> WatchedFiles() const;
    // The watched files whose size, time or identity on the disk differs
    // from the last call's (all of them at the first call): a change in
    // the folder (a file renamed over one, or made) tells no file's name.
    std::vector<std::string> FilesChangedOnDisk();

  private:
    language::QuestWorkspace workspace_;
    std::map<std::string, std::unique_ptr<QuestDocument>> documents_;
    OutlineCache outline_cache_;
    std::map<std::string, std::vector<quest::Finding>> side_findings_;
    std::map<std::string, std::string> disk_stamps_;
};

}  // namespace morvane::studio
