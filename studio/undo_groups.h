// Edits written into two files at once (an exit pair) undone together: the
// editors count their edits, and Undo in either file of a group takes back
// both while the group is still the last edit of each. Plain C++ keyed by
// the files' paths, so the rule is tested without an editor.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morvane::studio {

class UndoGroups {
  public:
    // One more edit made in the file at `path` (typed or applied).
    void Edited(const std::string& path);
    // The last edit of `first` and the last edit of `second` are one.
    void Link(const std::string& first, const std::string& second);
    // The files whose last edit Undo in `path` takes back: both files of
    // the group when it holds `path` and neither file was edited since,
    // else `path` alone. The group is used up either way once it is stale
    // or undone.
    std::vector<std::string> UndoFrom(const std::string& path);
    // The file is closed or renamed: its counts and group go.
    void Forget(const std::string& path);

  private:
    struct Group {
        std::string first;
        std::string second;
        long first_count = 0;
        long second_count = 0;
    };
    std::map<std::string, long> counts_;
    std::optional<Group> group_;
};

}  // namespace morvane::studio
