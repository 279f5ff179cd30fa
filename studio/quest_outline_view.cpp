/*
 * Builds the Outline rows from the workspace's parsed quest: for each file its location headers
 * with titles, the location numbers that "*" steps hand out, and the main file's declared
 * variables with their start values. Each file's reading goes through OutlineCache, keyed by file
 * name and kept while the file's section index pointer stays the same. ReadOutline asks the cache
 * for every file, then prunes the entries it did not ask for.
 */
#include "studio/quest_outline_view.h"

#include "language/cursor.h"
#include "language/line_tokens.h"
#include "shared/quest_keys.h"

namespace morvane::studio {

namespace {

std::string Utf8Of(language::QuestWorkspace& workspace, const quest::QuestFile& file,
                   std::string_view bytes) {
    // Text is turned to UTF-8 with the encoding held by the workspace's map of that file.
    return language::ToUtf8(bytes, workspace.MapOf(file).GetEncoding());
}

}  // namespace

std::set<std::int16_t> ItemNumbers(language::QuestWorkspace& workspace,
                                   const quest::QuestFile& file) {
    std::set<std::int16_t> items;
    if (!file.readable)
        return items;
    const language::TextMap& map = workspace.MapOf(file);
    language::ForEachLine(file, map, [&](language::SectionKind kind, int, std::string_view text) {
        if (kind != language::SectionKind::Action)
            return;
        const std::vector<language::Token> tokens = language::TokenizeLine(kind, text);
        // Pairs each step-letter token written "*" with the location token right after it; a "*"
        // that is the line's last token has no partner and is skipped. Duplicates collapse in the
        // set.
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            const language::Token& letter = tokens[i];
            if (letter.kind != language::TokenKind::StepLetter || text[letter.begin] != '*' ||
                tokens[i + 1].kind != language::TokenKind::Location)
                continue;
            const language::Token& target = tokens[i + 1];
            if (const auto number =
                    language::LocationNumber(text.substr(target.begin, target.end - target.begin)))
                items.insert(*number);
        }
    });
    return items;
}

namespace {

OutlineCache::File ReadFileRows(language::QuestWorkspace& workspace, const quest::QuestFile& file) {
    OutlineCache::File read;
    read.index = file.index;
    read.items = ItemNumbers(workspace, file);
    for (const quest::Section& section : file.sections) {
        const auto number = shared::LocationOfHeader(section.header);
        if (!number)
            continue;
        read.locations.push_back({*number,
                                  Utf8Of(workspace, file, section.Value(shared::keys::kTitle)),
                                  section.line, false});
    }
    return read;
}

}  // namespace

const OutlineCache::File& OutlineCache::Of(language::QuestWorkspace& workspace,
                                           const quest::QuestFile& file) {
    asked_.insert(file.name);
    auto found = files_.find(file.name);
    // The index is compared as a pointer, so a file whose reading was replaced is read again even
    // if its text is the same.
    if (found == files_.end() || found->second.index != file.index)
        found = files_.insert_or_assign(file.name, ReadFileRows(workspace, file)).first;
    return found->second;
}

void OutlineCache::Prune() {
    for (auto it = files_.begin(); it != files_.end();)
        it = asked_.count(it->first) ? std::next(it) : files_.erase(it);
    asked_.clear();
}

OutlineView ReadOutline(language::QuestWorkspace& workspace, OutlineCache* cache) {
    OutlineCache fresh;
    // Without a cache, a local one serves this call only and is dropped at its end.
    OutlineCache& files = cache ? *cache : fresh;
    OutlineView view;
    std::set<std::int16_t> items;
    // The first pass collects items across all files, because a step in one file may hand out a
    // location held in another.
    for (const quest::QuestFile* file : workspace.Files()) {
        const OutlineCache::File& read = files.Of(workspace, *file);
        items.insert(read.items.begin(), read.items.end());
    }
    const quest::Quest& quest = workspace.Quest();
    for (const quest::QuestFile* file : workspace.Files()) {
        OutlineFileRow row;
        row.name = file->name;
        row.path = workspace.PathOf(file->name);
        row.main = file == &quest.main;
        row.readable = file->readable;
        // This second Of call finds the entry read in the first pass. The rows are copied, so the
        // flags set below never reach the cache.
        row.locations = files.Of(workspace, *file).locations;
        for (OutlineLocationRow& location : row.locations)
            location.item = items.count(location.number) > 0;
        view.files.push_back(std::move(row));
    }
    // Pruning after both passes keeps the files listed now and drops those the quest no longer
    // lists.
    files.Prune();
    const quest::Section* variables = quest.main.Find(shared::keys::kVariables);
    for (const quest::DeclaredVariable& variable : quest.variables) {
        // A start value comes from the main file's variables section by the variable's index; it
        // is empty when that section is missing.
        const std::string start =
            variables ? variables->Value(shared::keys::VarValueKey(variable.index)) : "";
        view.variables.push_back({Utf8Of(workspace, quest.main, variable.name),
                                  Utf8Of(workspace, quest.main, start), variable.line});
    }
    return view;
}

}  // namespace morvane::studio
