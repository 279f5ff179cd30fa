#include "lint/location_lint_cache.h"

namespace morvane::lint {

using quest::QuestFile;
using quest::Section;

SectionRead SectionRead::Of(std::string_view header, const Section* section) {
    SectionRead read;
    read.found = section != nullptr;
    if (!section) {
        read.absent_header = std::string(header);
        return read;
    }
    read.text = section->Text();
    read.header_size = section->header.size();
    read.line = section->line;
    return read;
}

void LocationLintCache::Begin(std::shared_ptr<const shared::SectionIndex> index) {
    previous_ = std::move(index_);
    index_ = std::move(index);
    checked_ = 0;
    for (auto& [number, slot] : slots_)
        slot.visited = false;
}

namespace {

// Whether every section read stands in `file` with the same text, found as
// before; `now` gets the sections as found, and `moved` whether any of them
// stands on other lines.
bool SameTexts(const std::vector<SectionRead>& reads, const QuestFile& file,
               std::vector<const Section*>& now, bool& moved) {
    now.clear();
    moved = false;
    for (const SectionRead& read : reads) {
        const Section* section = file.Find(read.Header());
        if ((section != nullptr) != read.found)
            return false;
        now.push_back(section);
        if (!section)
            continue;
        if (section->Text() != read.text)
            return false;
        moved = moved || section->line != read.line;
    }
    return true;
}

}  // namespace

const LocationLint* LocationLintCache::Reuse(std::int16_t number, const QuestFile& file) {
    const auto found = slots_.find(number);
    if (found == slots_.end())
        return nullptr;
    Slot& slot = found->second;
    std::vector<const Section*> now;
    bool moved = false;
    // A finding's line, and some messages, name lines: only a location that
    // found nothing may move.
    if (!SameTexts(slot.lint.reads, file, now, moved) || (moved && !slot.lint.findings.empty()))
        return nullptr;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!now[i])
            continue;
        slot.lint.reads[i] = SectionRead::Of({}, now[i]);
    }
    slot.visited = true;
    return &slot.lint;
}

void LocationLintCache::Keep(std::int16_t number, LocationLint lint) {
    slots_[number] = {std::move(lint), true};
    ++checked_;
}

void LocationLintCache::End() {
    for (auto it = slots_.begin(); it != slots_.end();)
        it = it->second.visited ? std::next(it) : slots_.erase(it);
    previous_.reset();
}

}  // namespace morvane::lint
