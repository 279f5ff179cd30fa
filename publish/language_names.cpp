#include "publish/language_names.h"

#include <unicode/uldnames.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <memory>
#include <optional>

namespace morvane::publish {

namespace {

// gettext writes a script as a modifier ("sr@latin"); ICU as a subtag
// ("sr_Latn"). Other modifiers name no language ICU knows: none.
std::optional<std::string> IcuLocaleOf(const std::string& code) {
    const std::size_t at = code.find('@');
    if (at == std::string::npos)
        return code;
    const std::string modifier = code.substr(at + 1);
    const char* script = modifier == "latin" ? "Latn" : modifier == "cyrillic" ? "Cyrl" : nullptr;
    if (!script)
        return std::nullopt;
    const std::string base = code.substr(0, at);
    const std::size_t region = base.find_first_of("_-");
    if (region == std::string::npos)
        return base + "_" + script;
    return base.substr(0, region) + "_" + script + base.substr(region);
}

}  // namespace

// The names come from ICU's copy of the Unicode consortium's locale data
// (CLDR), which has every language's own name and how a menu capitalises
// it; a table of our own would cover a few languages and age.
std::string LanguageName(const std::string& code) {
    const std::optional<std::string> locale = IcuLocaleOf(code);
    if (!locale)
        return code;
    UErrorCode status = U_ZERO_ERROR;
    char canonical[ULOC_FULLNAME_CAPACITY];
    uloc_canonicalize(locale->c_str(), canonical, sizeof canonical, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return code;
    // No substitute: an unknown language is an error, not its code back.
    UDisplayContext contexts[] = {UDISPCTX_CAPITALIZATION_FOR_UI_LIST_OR_MENU,
                                  UDISPCTX_DIALECT_NAMES, UDISPCTX_NO_SUBSTITUTE};
    const std::unique_ptr<ULocaleDisplayNames, void (*)(ULocaleDisplayNames*)> names(
        uldn_openForContext(canonical, contexts, 3, &status), uldn_close);
    UChar name[128];
    const int32_t length = uldn_localeDisplayName(names.get(), canonical, name, 128, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0)
        return code;
    char utf8[512];
    int32_t utf8_length = 0;
    u_strToUTF8(utf8, sizeof utf8, &utf8_length, name, length, &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return code;
    return std::string(utf8, static_cast<std::size_t>(utf8_length));
}

}  // namespace morvane::publish
