/*
 * Reads and writes gettext PO catalogs through libgettextpo. The library reports errors through
 * callbacks, which land in a thread-local sink. Guarded installs that sink and arms a jump point
 * that a fatal callback returns to, so the library is never left to exit. ReadCatalog checks the
 * path, parses the file under Guarded, converts each message from the header's charset to UTF-8
 * and collects every message except the header. Catalog::Find indexes the entries lazily by
 * context. TemplateText builds a catalog in memory, writes it under Guarded into a scratch folder
 * and reads the bytes back.
 */
#include "translation/catalog.h"

#include <gettext-po.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>

#include "shared/scratch_folder.h"
#include "shared/text_encoding.h"
#include "shared/text_file.h"
#include "translation/translator_notes.h"

namespace morvane::translation {

namespace {

// The library reports through callbacks and wants a fatal error's callback
// never to return; it is left by a jump back to the call that began the
// work (what the library's own documentation expects of a caller that must
// not exit). Memory the library held at that moment is lost, once.
struct ErrorSink {
    // Only the first non-warning message is kept, so later errors and warnings never overwrite the
    // one that explains the failure.
    std::string first_error;
    // Armed by Guarded and valid only while Guarded's frame is live, since Record jumps back into
    // it.
    std::jmp_buf fatal;
};
// Thread-local, so reads on different threads route callbacks to their own sinks. It is null
// outside Guarded, and callbacks then do nothing.
thread_local ErrorSink* current_sink = nullptr;

// Builds "file:line: text". For example, "a.po", 12, "bad" gives "a.po:12: bad", and no filename
// gives just "bad". A line of (size_t)-1 means no line is known, so only the file is shown.
void Record(int severity, const char* filename, std::size_t lineno, const char* text) {
    if (!current_sink)
        return;
    if (severity != PO_SEVERITY_WARNING && current_sink->first_error.empty()) {
        std::string where = filename ? filename : "";
        if (filename && lineno != static_cast<std::size_t>(-1))
            where += ":" + std::to_string(lineno);
        current_sink->first_error = (where.empty() ? "" : where + ": ") + (text ? text : "");
    }
    // A fatal error must not return into the library, so control jumps straight back to Guarded's
    // setjmp.
    if (severity == PO_SEVERITY_FATAL_ERROR)
        std::longjmp(current_sink->fatal, 1);
}

void OnError(int severity, po_message_t, const char* filename, size_t lineno, size_t, int,
             const char* text) {
    Record(severity, filename, lineno, text);
}

// The library reports a pair of related messages here; only the first one's place and text are
// recorded.
void OnError2(int severity, po_message_t, const char* filename1, size_t lineno1, size_t, int,
              const char* text1, po_message_t, const char*, size_t, size_t, int, const char*) {
    Record(severity, filename1, lineno1, text1);
}

const po_xerror_handler kHandler = {OnError, OnError2};

struct FileCloser {
    void operator()(po_file_t file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, FileCloser>;

// "text/plain; charset=ISO-8859-1" gives "ISO-8859-1". No header, no charset= and the template
// placeholder "CHARSET" all fall back to UTF-8.
std::string Charset(const char* header) {
    if (!header)
        return "UTF-8";
    char* content_type = po_header_field(header, "Content-Type");
    std::string field = content_type ? content_type : "";
    // po_header_field returns a malloc'd copy, so it is released with free after being copied.
    std::free(content_type);
    const std::size_t at = field.find("charset=");
    if (at == std::string::npos)
        return "UTF-8";
    // 8 is the length of "charset=".
    std::string charset = field.substr(at + 8);
    charset = charset.substr(0, charset.find_first_of(" ;"));
    return charset.empty() || charset == "CHARSET" ? "UTF-8" : charset;
}

std::string HeaderField(const char* header, const char* name) {
    if (!header)
        return {};
    char* value = po_header_field(header, name);
    std::string text = value ? value : "";
    std::free(value);
    return text;
}

std::string TemplateHeader(const std::string& quest_name) {
    return "Project-Id-Version: " + quest_name +
           "\n"
           "Report-Msgid-Bugs-To: \n"
           "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
           "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
           "Language-Team: LANGUAGE <LL@li.org>\n"
           "Language: \n"
           "MIME-Version: 1.0\n"
           "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: 8bit\n";
}

// A library call that may end in a fatal error: `work` runs with the sink
// in place; false, with the sink's error, when the library gave up.
template <typename Work>
bool Guarded(ErrorSink& sink, Work&& work) {
    current_sink = &sink;
    // setjmp returns 0 when first armed and nonzero after Record's longjmp. The sink is cleared on
    // both paths, so later callbacks find none.
    if (setjmp(sink.fatal) != 0) {
        current_sink = nullptr;
        return false;
    }
    work();
    current_sink = nullptr;
    return true;
}

}  // namespace

const CatalogEntry* Catalog::Find(const std::string& context) const {
    // The index is rebuilt when the entry count differs from the count last indexed, or when
    // entries were emptied while the map still holds keys. emplace keeps the first live entry of a
    // repeated context.
    if (indexed_entries_ != entries.size() || (entries.empty() && !by_context_.empty())) {
        by_context_.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].obsolete)
                by_context_.emplace(entries[i].context, i);
        }
        indexed_entries_ = entries.size();
    }
    const auto found = by_context_.find(context);
    // The pointer points into entries and stays valid only while entries is not changed.
    return found == by_context_.end() ? nullptr : &entries[found->second];
}

CatalogRead ReadCatalog(const std::string& path) {
    CatalogRead result;
    // The library would open anything; the programs' one reader says why not.
    if (const auto why = shared::WhyNotReadable(path)) {
        result.error = why->error;
        return result;
    }
    ErrorSink sink;
    po_file_t raw = nullptr;
    // The read fails when a fatal error jumped back or when the library returned no file. In that
    // case the generic message still names the path.
    if (!Guarded(sink, [&] { raw = po_file_read(path.c_str(), &kHandler); }) || !raw) {
        result.error =
            sink.first_error.empty() ? path + ": cannot be read as a PO file" : sink.first_error;
        return result;
    }
    PoFile file(raw);
    // Non-fatal errors from a completed read also fail it. PoFile frees the file on this return.
    if (!sink.first_error.empty()) {
        result.error = sink.first_error;
        return result;
    }
    const char* header = po_file_domain_header(file.get(), nullptr);
    const std::string charset = Charset(header);
    const auto utf8 = [&](const char* text) -> std::optional<std::string> {
        const std::string bytes = text ? text : "";
        // Only these two spellings skip conversion; any other name, even another spelling of
        // UTF-8, goes through ConvertEncoding.
        if (charset == "UTF-8" || charset == "utf-8")
            return bytes;
        return shared::ConvertEncoding(bytes, "UTF-8", charset);
    };
    Catalog catalog;
    catalog.language = HeaderField(header, "Language");
    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    for (po_message_t message; (message = po_next_message(iterator)) != nullptr;) {
        const char* msgid = po_message_msgid(message);
        // The header is the message with an empty msgid and no msgctxt; skipping it keeps entries
        // to real messages only.
        if (msgid && *msgid == '\0' && !po_message_msgctxt(message))
            continue;  // the header
        CatalogEntry entry;
        const auto context = utf8(po_message_msgctxt(message));
        const auto source = utf8(msgid);
        const auto translation = utf8(po_message_msgstr(message));
        // One message that cannot be converted fails the whole read. The iterator is freed by hand
        // because PoFile does not own it.
        if (!context || !source || !translation) {
            po_message_iterator_free(iterator);
            result.error = path + ": a message is not in the charset " + charset;
            return result;
        }
        entry.context = *context;
        entry.source = *source;
        entry.translation = *translation;
        entry.fuzzy = po_message_is_fuzzy(message) != 0;
        // Obsolete entries stay in entries; Find skips them.
        entry.obsolete = po_message_is_obsolete(message) != 0;
        catalog.entries.push_back(std::move(entry));
    }
    po_message_iterator_free(iterator);
    result.catalog = std::move(catalog);
    return result;
}

std::optional<std::string> TemplateText(const std::vector<QuestText>& texts,
                                        const std::string& quest_name, std::string& error) {
    PoFile file(po_file_create());
    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    // The header message is inserted first, so it leads the written template.
    po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, TemplateHeader(quest_name).c_str());
    // As xgettext leaves it: a template's header is filled in by the translator.
    po_message_set_fuzzy(header, 1);
    po_message_insert(iterator, header);
    for (const QuestText& text : texts) {
        po_message_t message = po_message_create();
        // This is the same context string that Find matches on reading, so a translated template
        // maps back to its texts.
        po_message_set_msgctxt(message, text.Context().c_str());
        // Quest bytes are converted because the header declares charset UTF-8.
        po_message_set_msgid(message, shared::QuestTextToUtf8(text.source).c_str());
        po_message_set_msgstr(message, "");
        po_message_set_extracted_comments(message, TranslatorNotes(text).c_str());
        po_message_add_filepos(message, text.file.c_str(), text.line);
        po_message_insert(iterator, message);
    }
    po_message_iterator_free(iterator);
    // The library writes only to a named file: one in a private folder,
    // whose bytes the caller then writes where it likes, atomically.
    std::string why;
    auto scratch = shared::ScratchFolder::Make("morvane-po-", &why);
    if (!scratch) {
        error = why;
        return std::nullopt;
    }
    const std::string path = (scratch->Path() / "template.pot").string();
    ErrorSink sink;
    // Writing fails on a fatal jump or on any recorded error; in both cases Record has already
    // filled first_error.
    if (!Guarded(sink, [&] { po_file_write(file.get(), path.c_str(), &kHandler); }) ||
        !sink.first_error.empty()) {
        error = sink.first_error;
        return std::nullopt;
    }
    const auto bytes = shared::ReadFileBytes(path);
    if (!bytes)
        error = "the template could not be read back from " + path;
    return bytes;
}

}  // namespace morvane::translation
