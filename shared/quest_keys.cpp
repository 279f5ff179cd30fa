/*
 * Builds the numbered headers and keys of quest files by joining fixed words with NumberForm's
 * text of each number. The resource and variable keys all go through IndexedKey, so they share its
 * number form.
 */
#include "shared/quest_keys.h"

#include "shared/numbers.h"

namespace morvane::shared::keys {

std::string LocHeader(long long location) {
    return "<LOC_" + NumberForm(location) + ">";
}

std::string ActHeader(long long location, long long index) {
    return "<ACT_" + NumberForm(location) + "_" + NumberForm(index) + ">";
}

std::string IndexedKey(std::string_view word, long long index) {
    return std::string(word) + NumberForm(index);
}

std::string ResKey(long long index) {
    return IndexedKey("Res", index);
}
std::string VarNameKey(long long index) {
    // The name key and the starting-value key of one variable differ only in their final letter.
    return IndexedKey("Var", index) + "A";
}
std::string VarValueKey(long long index) {
    return IndexedKey("Var", index) + "N";
}

}  // namespace morvane::shared::keys
