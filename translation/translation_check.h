// The checker's verdict on one translation of a quest: how complete it is,
// which markers it lost or added, which texts changed since it was made,
// and whether the translated quest keeps the original's structure (so that
// every verdict of explore holds for it too).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "quest/finding.h"
#include "translation/catalog.h"
#include "translation/quest_texts.h"
#include "translation/translated_quest.h"

namespace morvane::translation {

using quest::Finding;

struct TranslationCounts {
    std::size_t translated = 0;
    std::size_t fuzzy = 0;
    std::size_t untranslated = 0;
    std::size_t source_changed = 0;
    std::size_t obsolete = 0;
};

struct TranslationVerdict {
    std::vector<Finding> findings;
    TranslationCounts counts;
};

// Judges `catalog` (read from the file `catalog_name`) against the quest's
// `texts`, with `translated`, the quest written from it. Each fault is one
// finding: an untranslated, fuzzy or changed entry once, never also as
// another.
TranslationVerdict CheckTranslation(const std::vector<translation::QuestText>& texts,
                                    const translation::Catalog& catalog,
                                    const std::string& catalog_name,
                                    const translation::TranslatedQuest& translated);

// "12 translated, 1 fuzzy, 2 untranslated, 0 changed, 1 obsolete".
std::string CountsSummary(const TranslationCounts& counts);

// Every catalog of the quest's translations folder judged as `translate
// check` judges it (in UTF-8, as the game and the page play it): each
// finding names its catalog, "translations/ru.po", as its file or in front
// of its message; a catalog that cannot be read is one error. None without
// translations.
std::vector<Finding> CheckQuestTranslations(const std::string& quest_dir,
                                            const std::string& main_file);

// The problems of a translated quest as findings.
std::vector<Finding> ProblemFindings(const translation::TranslatedQuest& translated);

}  // namespace morvane::translation
