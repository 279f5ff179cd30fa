// Which of a set of files changed on the disk since they were last looked
// at, told without reading them: by identity (a file renamed over another
// is a new one), size and times. A change the folder alone would report (a
// file renamed over a quest file, a listed file made) shows as a change of
// that file; a change of another file of the folder shows as none.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace morvane::language {

// What tells one state of a file on the disk from another; empty when the
// file is missing.
std::string DiskStamp(const std::string& path);

class DiskStamps {
  public:
    // The files of `paths` whose stamp differs from the last look's (a
    // path not looked at before counts as changed); forgets the paths not
    // in `paths`.
    std::vector<std::string> Changed(const std::vector<std::string>& paths);
    // Follows `paths` from now on without telling what changed: a path
    // new here is taken as it is now (the files were just read), the
    // others keep their last stamps, so a change since is still told.
    void Follow(const std::vector<std::string>& paths);

  private:
    std::map<std::string, std::string> stamps_;
};

}  // namespace morvane::language
