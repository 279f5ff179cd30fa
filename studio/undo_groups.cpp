/*
 * Links the latest edits of two files by recording each file's edit count when Link is called.
 * UndoFrom honours the link only while both counts are still unchanged. Only one group exists at a
 * time, so a new Link replaces the previous one.
 */
#include "studio/undo_groups.h"

namespace morvane::studio {

void UndoGroups::Edited(const std::string& path) {
    ++counts_[path];
}

void UndoGroups::Link(const std::string& first, const std::string& second) {
    // counts_[x] inserts 0 for a file never edited. For example, after Link at counts 3 and 5, one
    // more edit in the second file makes it 6 and the group goes stale.
    group_ = Group{first, second, counts_[first], counts_[second]};
}

std::vector<std::string> UndoGroups::UndoFrom(const std::string& path) {
    if (!group_ || (path != group_->first && path != group_->second))
        return {path};
    const Group group = *group_;
    // The group is cleared before its counts are checked, so a stale group is used up just like an
    // undone one.
    group_.reset();
    if (counts_[group.first] != group.first_count || counts_[group.second] != group.second_count)
        return {path};
    return {group.first, group.second};
}

void UndoGroups::Forget(const std::string& path) {
    counts_.erase(path);
    if (group_ && (group_->first == path || group_->second == path))
        group_.reset();
}

}  // namespace morvane::studio
