// Where a quest keeps its translations, and playing one: the folder
// "translations" in the quest folder holds one catalog a language, named
// after it ("translations/de.po", "translations/ru.po").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "translation/translated_quest.h"

namespace morvane::shared {
class QuestIndex;
}

namespace morvane::translation {

inline constexpr const char* kTranslationsFolder = "translations";

struct TranslationFile {
    std::string language;  // the file's name without ".po"
    std::string path;
};

// The catalogs in the quest's translations folder, by language; none when
// there is no such folder. Only names of letters, digits, "_", "-" and "@"
// count as languages.
std::vector<TranslationFile> FindTranslations(const std::string& quest_dir);

// The catalog of `language` among them, or none.
std::optional<TranslationFile> FindTranslation(const std::string& quest_dir,
                                               const std::string& language);

struct TranslationRead {
    std::optional<TranslatedQuest> quest;
    std::string error;  // why not: naming the file or the first fault
};

// The quest translated by the catalog at `catalog_path`, in UTF-8, read
// through `index` without its overlays; none when the catalog cannot be
// read or the translation would change the quest's structure.
TranslationRead ReadTranslation(shared::QuestIndex& index, const std::string& quest_dir,
                                const std::string& main_file, const std::string& catalog_path);

// Reads the catalog and puts the translated quest in place of the quest's
// files for every lookup through `index`; the error (naming the file or the
// first fault) when the catalog cannot be read or the translation would
// change the quest's structure, and then nothing is overlaid.
std::optional<std::string> PlayTranslation(shared::QuestIndex& index, const std::string& quest_dir,
                                           const std::string& main_file,
                                           const std::string& catalog_path);

// Takes every overlay of the quest's files away again: the original plays.
void PlayOriginal(shared::QuestIndex& index, const std::string& quest_dir,
                  const std::string& main_file);

}  // namespace morvane::translation
