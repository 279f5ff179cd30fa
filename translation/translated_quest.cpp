/*
 * Builds the translated quest by splicing catalog translations into each quest file's bytes, at
 * the offsets and lengths recorded in each QuestText, then checks the result. TranslateQuest looks
 * up each text's entry, encodes it, gathers replacements per file path and counts translated,
 * fuzzy and untranslated texts. It then compares equal action captions before and after, and
 * re-splits each spliced file to compare its sections and keys with the original's.
 * OverlayTranslation hands the finished bytes to the index as overlays.
 */
#include "translation/translated_quest.h"

#include <algorithm>
#include <map>
#include <set>

#include "shared/quest_index.h"
#include "shared/section_index.h"
#include "shared/text_encoding.h"

namespace morvane::translation {

namespace {

// Compares after an ASCII upper-casing, so "utf8" and "Utf-8" match but "UTF_8" does not.
bool IsUtf8Name(const std::string& encoding) {
    std::string upper;
    for (const char c : encoding)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper == "UTF-8" || upper == "UTF8";
}

// Puts bytes in place of the span [offset, offset + size) of the original.
struct Replacement {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::string bytes;
};

// The bytes of `file` with each replacement put in place.
std::string Replaced(const std::string& original, std::vector<Replacement> replacements) {
    // The splice walks forward, so replacements are sorted by offset and must not overlap. For
    // example, "ab XYZ cd" with {3, 3, "Q"} gives "ab Q cd".
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.offset < b.offset; });
    std::string out;
    out.reserve(original.size());
    std::size_t at = 0;
    for (const Replacement& replacement : replacements) {
        out.append(original, at, replacement.offset - at);
        out += replacement.bytes;
        at = replacement.offset + replacement.size;
    }
    out.append(original, at, std::string::npos);
    return out;
}

// The first place where the translated file's sections and key lines part
// from the original's, outside the lines that hold texts (whose values may
// differ); empty when they agree.
std::optional<std::pair<std::size_t, std::string>> FirstStructureDifference(
    const shared::SectionIndex& original, const shared::SectionIndex& translated,
    const std::set<std::size_t>& text_lines) {
    const std::size_t sections = std::min(original.SectionCount(), translated.SectionCount());
    for (std::size_t id = 0; id < sections; ++id) {
        const shared::SectionHeader header = original.HeaderAt(id);
        if (header.text != translated.HeaderAt(id).text)
            return std::pair{header.line, "the section " + std::string(header.text) +
                                              " is no longer where it was"};
        auto a = original.Lines(id);
        auto b = translated.Lines(id);
        shared::SectionLine left;
        shared::SectionLine right;
        while (true) {
            const bool more_left = a.Next(left);
            const bool more_right = b.Next(right);
            if (!more_left && !more_right)
                break;
            // When one side runs out first, the place is the extra original line or, if the
            // translation has the extra line, the section's header.
            if (more_left != more_right)
                return std::pair{more_left ? left.line : header.line,
                                 "the section " + std::string(header.text) +
                                     " has other lines than the original"};
            // Keys must match everywhere, but values may differ only on lines of the original that
            // hold texts.
            if (left.key != right.key ||
                (left.value != right.value && text_lines.count(left.line) == 0))
                return std::pair{left.line, "the line with the key \"" + std::string(left.key) +
                                                "\" differs from the original beyond its text"};
        }
    }
    if (original.SectionCount() != translated.SectionCount())
        return std::pair{std::size_t{0}, std::string("the number of sections differs")};
    return std::nullopt;
}

// Actions are chosen by their text: where two captions of one location are
// equal, the first one's steps run. A translation must keep which are equal.
void CompareActionCaptions(const std::vector<QuestText>& texts,
                           const std::vector<std::string>& translated,
                           std::vector<TranslationProblem>& problems) {
    // Each pair of actions in one file and location is checked, and a change is reported at the
    // later action. For example, captions "Go" and "Go" translated as "Aller" and "Partir" are
    // reported as made different.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].kind != TextKind::Action)
            continue;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[j].kind != TextKind::Action || texts[j].path != texts[i].path ||
                texts[j].location != texts[i].location)
                continue;
            const bool were_equal = texts[i].source == texts[j].source;
            if (were_equal == (translated[i] == translated[j]))
                continue;
            problems.push_back({texts[j].file, texts[j].line, "structure-changed",
                                "\"" + texts[j].Context() + "\": the translation makes actions " +
                                    std::to_string(texts[i].number) + " and " +
                                    std::to_string(texts[j].number) +
                                    (were_equal ? " different" : " equal") +
                                    ", and players choose actions by their text"});
        }
    }
}

}  // namespace

const CatalogEntry* TranslationOf(const Catalog& catalog, const QuestText& text) {
    // The entry must have been made for the current source: quest bytes are converted to UTF-8 and
    // compared, so a changed source makes the entry unusable.
    const CatalogEntry* entry = catalog.Find(text.Context());
    if (!entry || entry->fuzzy || entry->translation.empty() ||
        entry->source != shared::QuestTextToUtf8(text.source))
        return nullptr;
    return entry;
}

bool IsKnownEncoding(const std::string& encoding) {
    // Probes the name by converting "a" from it, which succeeds only when the converter accepts
    // the encoding.
    return IsUtf8Name(encoding) || shared::ConvertEncoding("a", encoding, "UTF-8").has_value();
}

TranslatedQuest TranslateQuest(shared::QuestIndex& index, const std::vector<QuestText>& texts,
                               const Catalog& catalog, const std::string& encoding) {
    TranslatedQuest quest;
    const auto command = index.BeginCommand();
    std::map<std::string, std::vector<Replacement>> replacements;
    std::map<std::string, std::set<std::size_t>> text_lines;
    std::vector<std::string> shown(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QuestText& text = texts[i];
        shown[i] = text.source;
        // Every text's line is recorded, translated or not, so its value may differ in the
        // structure comparison.
        text_lines[text.path].insert(text.line);
        const CatalogEntry* entry = catalog.Find(text.Context());
        const CatalogEntry* usable = TranslationOf(catalog, text);
        if (!usable) {
            // A fuzzy entry counts as fuzzy only when it has a translation. Every other unusable
            // case (missing, empty or with a changed source) counts as untranslated.
            ++(entry && entry->fuzzy && !entry->translation.empty() ? quest.fuzzy
                                                                    : quest.untranslated);
            continue;
        }
        // For UTF-8 targets the translation is used as stored; otherwise it is converted from
        // UTF-8, and on failure the original stays.
        const auto bytes = IsUtf8Name(encoding)
                               ? std::optional<std::string>(usable->translation)
                               : shared::ConvertEncoding(usable->translation, encoding, "UTF-8");
        if (!bytes) {
            quest.problems.push_back({text.file, text.line, "not-encodable",
                                      "\"" + text.Context() +
                                          "\": the translation cannot be "
                                          "written in " +
                                          encoding});
            ++quest.untranslated;
            continue;
        }
        ++quest.translated;
        shown[i] = *bytes;
        // The span is the original source's length at its offset, so the translation replaces the
        // text whole, whatever its own length.
        replacements[text.path].push_back({text.offset, text.source.size(), *bytes});
    }
    CompareActionCaptions(texts, shown, quest.problems);
    // Every file of the quest, translated or not, in the order of the list.
    std::vector<std::pair<std::string, std::string>> files;
    // Files appear in the order of their first text.
    for (const QuestText& text : texts) {
        if (std::none_of(files.begin(), files.end(),
                         [&](const auto& file) { return file.second == text.path; }))
            files.emplace_back(text.file, text.path);
    }
    for (const auto& [name, path] : files) {
        const auto original = index.File(path);
        TranslatedQuest::TranslatedFile file{name, path,
                                             Replaced(original->Bytes(), replacements[path])};
        // The spliced bytes are split again so their structure can be compared with the original
        // index.
        const shared::SectionIndex split(file.bytes);
        if (const auto difference = FirstStructureDifference(*original, split, text_lines[path]))
            quest.problems.push_back({name, difference->first, "structure-changed",
                                      "the translated " + name +
                                          " does not have the original's "
                                          "structure: " +
                                          difference->second});
        quest.files.push_back(std::move(file));
    }
    return quest;
}

void OverlayTranslation(shared::QuestIndex& index, const TranslatedQuest& quest) {
    // Each file's overlay is set under its path, the same key the quest index reads.
    for (const TranslatedQuest::TranslatedFile& file : quest.files)
        index.SetOverlay(file.path, file.bytes);
}

}  // namespace morvane::translation
