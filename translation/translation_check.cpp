/*
 * Checks translation catalogs against a quest's texts and turns every outcome into findings.
 * CheckTranslation passes each quest text to CheckEntry, which counts it in exactly one category;
 * only a fully translated entry goes on to CheckMarkers. It then flags catalog entries that are
 * obsolete or match no quest text, appends the translated quest's problems through
 * ProblemFindings, and sorts the result. CheckQuestTranslations does this for each catalog in the
 * quest's translations folder. It lists the quest's texts once through an indexed QuestIndex and
 * translates each catalog to UTF-8 before judging it.
 */
#include "translation/translation_check.h"

#include <set>

#include "shared/quest_index.h"
#include "shared/text_encoding.h"
#include "translation/translation_folder.h"
#include "translation/translator_notes.h"

namespace morvane::translation {

using quest::Finding;
using quest::Severity;
using quest::SortFindings;

namespace {

using translation::CatalogEntry;
using translation::QuestText;

// Each per-text finding points at the text's own file and line, and its message opens with the
// quoted context, as in "\"ctx\": the translation lost ...".
Finding At(const QuestText& text, Severity severity, const char* code, const std::string& what) {
    return {text.file, static_cast<int>(text.line), severity, code,
            "\"" + text.Context() + "\": " + what};
}

// It is only called with a nonzero FinalMarker result, so anything other than '/' here is '@'.
std::string MarkerName(char marker) {
    return marker == '/' ? "the final \"/\" (a line break)" : "the final \"@\" (death)";
}

// The final markers of a translated location text against its source's.
void CheckMarkers(const QuestText& text, const CatalogEntry& entry,
                  std::vector<Finding>& findings) {
    // FinalMarker gives 0 for every kind but location text, so names, actions and messages compare
    // 0 with 0 and return at once.
    const char source = translation::FinalMarker(text.kind, text.source);
    const char translated = translation::FinalMarker(text.kind, entry.translation);
    if (source == translated)
        return;
    // Both checks can fire: a source ending in "/" whose translation ends in "@" gets marker-lost
    // for the line break and marker-added for death.
    if (source != 0)
        findings.push_back(
            At(text, Severity::Error, "marker-lost", "the translation lost " + MarkerName(source)));
    if (translated != 0)
        findings.push_back(At(text, Severity::Error, "marker-added",
                              "the translation adds " + MarkerName(translated)));
}

// One entry's completeness: the first of these that applies, and only it.
void CheckEntry(const QuestText& text, const translation::Catalog& catalog,
                TranslationVerdict& verdict) {
    // The order of the branches decides which single fault is reported: missing entry, then
    // changed source, then fuzzy, then empty translation. Only an entry that passes all four has
    // its markers checked.
    const CatalogEntry* entry = catalog.Find(text.Context());
    if (!entry) {
        ++verdict.counts.untranslated;
        verdict.findings.push_back(At(text, Severity::Warning, "untranslated",
                                      "not in the catalog (run msgmerge with a new template)"));
    } else if (entry->source != shared::QuestTextToUtf8(text.source)) {
        ++verdict.counts.source_changed;
        verdict.findings.push_back(
            At(text, Severity::Warning, "source-changed",
               "the text changed since it was translated (run msgmerge with a new template)"));
    } else if (entry->fuzzy) {
        ++verdict.counts.fuzzy;
        verdict.findings.push_back(At(text, Severity::Warning, "fuzzy-translation",
                                      "the translation is marked fuzzy, so the original shows"));
    } else if (entry->translation.empty()) {
        ++verdict.counts.untranslated;
        verdict.findings.push_back(
            At(text, Severity::Warning, "untranslated", "not translated, so the original shows"));
    } else {
        ++verdict.counts.translated;
        CheckMarkers(text, *entry, verdict.findings);
    }
}

}  // namespace

// Each problem becomes an Error finding that keeps its own file, line, code and message.
std::vector<Finding> ProblemFindings(const translation::TranslatedQuest& translated) {
    std::vector<Finding> findings;
    for (const translation::TranslationProblem& problem : translated.problems)
        findings.push_back({problem.file, static_cast<int>(problem.line), Severity::Error,
                            problem.code, problem.message});
    return findings;
}

TranslationVerdict CheckTranslation(const std::vector<QuestText>& texts,
                                    const translation::Catalog& catalog,
                                    const std::string& catalog_name,
                                    const translation::TranslatedQuest& translated) {
    TranslationVerdict verdict;
    // The quest's contexts are collected so that the catalog loop below can spot entries that no
    // text uses.
    std::set<std::string> contexts;
    for (const QuestText& text : texts) {
        contexts.insert(text.Context());
        CheckEntry(text, catalog, verdict);
    }
    for (const CatalogEntry& entry : catalog.entries) {
        if (!entry.obsolete && contexts.count(entry.context))
            continue;
        ++verdict.counts.obsolete;
        verdict.findings.push_back({catalog_name, 0, Severity::Note, "obsolete-entry",
                                    "\"" + entry.context + "\" is no text of the quest"});
    }
    for (Finding& finding : ProblemFindings(translated))
        verdict.findings.push_back(std::move(finding));
    // Sorting happens after all three sources are combined, so the output order does not depend on
    // the order of appending.
    SortFindings(verdict.findings);
    return verdict;
}

std::vector<Finding> CheckQuestTranslations(const std::string& quest_dir,
                                            const std::string& main_file) {
    std::vector<Finding> findings;
    const std::vector<translation::TranslationFile> files =
        translation::FindTranslations(quest_dir);
    // Without catalogs the quest is not even read.
    if (files.empty())
        return findings;
    // One index serves the text listing and every TranslateQuest call below.
    shared::QuestIndex index{shared::QuestIndex::Mode::Indexed};
    const translation::QuestTexts texts = translation::ListQuestTexts(index, quest_dir, main_file);
    if (!texts.error.empty())
        return findings;  // the quest's own check says why it cannot be read
    for (const translation::TranslationFile& file : files) {
        // The name is built from the language rather than the file's path, so it reads
        // "translations/de.po" wherever quest_dir lies.
        const std::string name =
            std::string(translation::kTranslationsFolder) + "/" + file.language + ".po";
        const translation::CatalogRead read = translation::ReadCatalog(file.path);
        // An unreadable catalog gives one error, and the remaining catalogs are still checked.
        if (!read.catalog) {
            findings.push_back({name, 0, Severity::Error, "unreadable-catalog", read.error});
            continue;
        }
        const translation::TranslatedQuest translated =
            translation::TranslateQuest(index, texts.texts, *read.catalog, "UTF-8");
        for (Finding& finding :
             CheckTranslation(texts.texts, *read.catalog, name, translated).findings) {
            // The quest's own line: which catalog finds it is in front.
            if (finding.file != name)
                finding.message = name + ": " + finding.message;
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

// The counters are always listed in a fixed order: counts {12, 1, 2, 0, 1} give "12 translated, 1
// fuzzy, 2 untranslated, 0 changed, 1 obsolete".
std::string CountsSummary(const TranslationCounts& counts) {
    return std::to_string(counts.translated) + " translated, " + std::to_string(counts.fuzzy) +
           " fuzzy, " + std::to_string(counts.untranslated) + " untranslated, " +
           std::to_string(counts.source_changed) + " changed, " + std::to_string(counts.obsolete) +
           " obsolete";
}

}  // namespace morvane::translation
