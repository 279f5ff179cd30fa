// Translation catalogs in gettext's PO format, read and written by GNU
// gettext's own library (libgettextpo), so that every tool translators use
// (Poedit, Lokalize, msgmerge, msgfmt) reads what we write and we read what
// they write.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "translation/quest_texts.h"

namespace morvane::translation {

// One message of a catalog, in UTF-8.
struct CatalogEntry {
    std::string context;      // msgctxt: QuestText::Context()
    std::string source;       // msgid
    std::string translation;  // msgstr; empty when untranslated
    bool fuzzy = false;
    bool obsolete = false;
};

struct Catalog {
    std::vector<CatalogEntry> entries;  // in file order, without the header
    std::string language;               // the header's "Language", if any

    // The live (not obsolete) entry with `context`, or null.
    const CatalogEntry* Find(const std::string& context) const;

  private:
    // The first live entry of each context, built at the first Find after
    // the entries changed in number.
    mutable std::unordered_map<std::string, std::size_t> by_context_;
    mutable std::size_t indexed_entries_ = 0;
};

struct CatalogRead {
    std::optional<Catalog> catalog;
    std::string error;  // why not, naming the file
};

// Reads the PO file at `path`; texts in another charset than UTF-8 (the
// header's Content-Type) are converted to UTF-8.
CatalogRead ReadCatalog(const std::string& path);

// The template of the quest's texts as PO text: one entry for each text,
// its context, the notes for translators, and the source line as its
// reference; `quest_name` names the project in the header.
// Empty, with `error` set, when the library fails.
std::optional<std::string> TemplateText(const std::vector<QuestText>& texts,
                                        const std::string& quest_name, std::string& error);

}  // namespace morvane::translation
