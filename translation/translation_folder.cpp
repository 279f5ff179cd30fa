/*
 * Finds a quest's translation catalogs on disk and switches a QuestIndex between the original
 * quest and a translated one. FindTranslations scans the translations folder for regular .po files
 * with language-like names. ReadTranslation reads a catalog, removes the overlays so the texts are
 * listed from disk, and translates them; it rejects any result flagged structure-changed.
 * PlayTranslation overlays that result on the index, and PlayOriginal clears the overlays again.
 */
#include "translation/translation_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shared/quest_index.h"

namespace morvane::translation {

namespace {

// A stem holding a dot or a blank, such as "pt.BR", is rejected, since only letters, digits, "_",
// "-" and "@" pass.
bool IsLanguageName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '@';
    });
}

// The quest's texts and their files, read afresh from disk.
QuestTexts OriginalTexts(shared::QuestIndex& index, const std::string& quest_dir,
                         const std::string& main_file) {
    // The overlays are cleared first so that a translation played earlier through the same index
    // is not mistaken for the original texts.
    PlayOriginal(index, quest_dir, main_file);
    return ListQuestTexts(index, quest_dir, main_file);
}

}  // namespace

std::vector<TranslationFile> FindTranslations(const std::string& quest_dir) {
    std::vector<TranslationFile> found;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(quest_dir) / kTranslationsFolder;
    // An error ends the loop without a message. A missing folder yields an empty list, and a
    // failure partway through keeps the catalogs found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        // Directories and other entries that are not regular files are skipped even when their
        // name ends in ".po".
        if (path.extension() != ".po" || !it->is_regular_file(error))
            continue;
        const std::string language = path.stem().string();
        if (IsLanguageName(language))
            found.push_back({language, path.string()});
    }
    // Sorting by language makes the order independent of directory iteration, which the filesystem
    // leaves unspecified.
    std::sort(found.begin(), found.end(), [](const TranslationFile& a, const TranslationFile& b) {
        return a.language < b.language;
    });
    return found;
}

std::optional<TranslationFile> FindTranslation(const std::string& quest_dir,
                                               const std::string& language) {
    // The folder is rescanned on every call, and the language is compared exactly, so letter case
    // matters.
    for (TranslationFile& file : FindTranslations(quest_dir)) {
        if (file.language == language)
            return file;
    }
    return std::nullopt;
}

TranslationRead ReadTranslation(shared::QuestIndex& index, const std::string& quest_dir,
                                const std::string& main_file, const std::string& catalog_path) {
    TranslationRead result;
    const CatalogRead read = ReadCatalog(catalog_path);
    if (!read.catalog) {
        result.error = read.error;
        return result;
    }
    const QuestTexts texts = OriginalTexts(index, quest_dir, main_file);
    if (!texts.error.empty()) {
        result.error = texts.error;
        return result;
    }
    TranslatedQuest quest = TranslateQuest(index, texts.texts, *read.catalog, "UTF-8");
    for (const TranslationProblem& problem : quest.problems) {
        // Only structure-changed rejects the translation; other problems stay in quest.problems,
        // and the quest is still returned.
        if (problem.code == "structure-changed") {
            result.error = catalog_path + ": " + problem.message;
            return result;
        }
    }
    result.quest = std::move(quest);
    return result;
}

std::optional<std::string> PlayTranslation(shared::QuestIndex& index, const std::string& quest_dir,
                                           const std::string& main_file,
                                           const std::string& catalog_path) {
    const TranslationRead read = ReadTranslation(index, quest_dir, main_file, catalog_path);
    if (!read.quest)
        return read.error;
    // The overlay is applied only after a successful read, so on an error the index is left
    // untouched.
    OverlayTranslation(index, *read.quest);
    return std::nullopt;
}

void PlayOriginal(shared::QuestIndex& index, const std::string& quest_dir,
                  const std::string& main_file) {
    // The overlays stand on the files the texts were listed from; listing
    // them with the overlays still in place names the same files.
    const QuestTexts texts = ListQuestTexts(index, quest_dir, main_file);
    for (const QuestText& text : texts.texts)
        index.ClearOverlay(text.path);
}

}  // namespace morvane::translation
