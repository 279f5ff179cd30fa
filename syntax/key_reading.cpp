/*
 * Classifies a key inside a section. It is tried first against the plain keys by exact text and
 * section, then, in a location, against the exit keys, and last against the indexed keys, whose
 * index must be in number form. The first rule that fits wins; a key that fits none keeps the
 * reading's default. ValueKindOf then tells, from the key's kind, how its value is to be read.
 */
#include "syntax/key_reading.h"

#include <algorithm>
#include <iterator>

#include "shared/quest_keys.h"

namespace morvane::syntax {

namespace keys = shared::keys;

namespace {

// A key read only in one section: Num is listed for two sections, and the section decides whether
// it applies.
struct PlainKey {
    SectionKind section;
    std::string_view key;
    KeyKind kind;
};

// The keys the game reads by their exact text.
constexpr PlainKey kPlainKeys[] = {
    {SectionKind::Header, keys::kName, KeyKind::Name},
    {SectionKind::Header, keys::kAuthor, KeyKind::Author},
    {SectionKind::Header, keys::kBPSlots, KeyKind::BPSlots},
    {SectionKind::Header, keys::kVarShowed, KeyKind::VarShowed},
    {SectionKind::Header, keys::kVarPt, KeyKind::VarPt},
    {SectionKind::Header, keys::kMaxPt, KeyKind::MaxPt},
    {SectionKind::Header, keys::kAbout, KeyKind::About},
    {SectionKind::ResFiles, keys::kNum, KeyKind::Num},
    {SectionKind::Variables, keys::kNum, KeyKind::Num},
    {SectionKind::Location, keys::kTitle, KeyKind::Title},
    {SectionKind::Location, keys::kActNum, KeyKind::ActNum},
    {SectionKind::Location, keys::kTextNum, KeyKind::TextNum},
    {SectionKind::Action, keys::kSteps, KeyKind::Steps},
};

// An indexed key is the word, a number form, then the suffix. The two Variables rows share "Var"
// and differ only in their suffix.
struct IndexedKey {
    SectionKind section;
    std::string_view word;    // ahead of the index
    std::string_view suffix;  // behind it
    KeyKind kind;
};

// The keys the game builds with an index in number form (shared::keys).
constexpr IndexedKey kIndexedKeys[] = {
    {SectionKind::ResFiles, "Res", "", KeyKind::Resource},
    {SectionKind::Variables, "Var", "A", KeyKind::VariableName},
    {SectionKind::Variables, "Var", "N", KeyKind::VariableValue},
    {SectionKind::Location, keys::kActn, "", KeyKind::ActionName},
    {SectionKind::Location, keys::kYslA, "", KeyKind::ActionCondition},
    {SectionKind::Location, keys::kYsl, "", KeyKind::TextCondition},
    {SectionKind::Location, keys::kText, "", KeyKind::Text},
    {SectionKind::Action, keys::kStep, "", KeyKind::Step},
};

}  // namespace

KeyReading ReadKey(SectionKind section, std::string_view key, std::size_t offset) {
    KeyReading reading;
    for (const PlainKey& plain : kPlainKeys) {
        if (plain.section == section && plain.key == key) {
            reading.kind = plain.kind;
            return reading;
        }
    }
    if (section == SectionKind::Location) {
        // The exit's number is its position in keys::kExitKeys.
        const auto exit = std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key);
        if (exit != std::end(keys::kExitKeys)) {
            reading.kind = KeyKind::Exit;
            reading.exit = static_cast<int>(exit - std::begin(keys::kExitKeys));
            return reading;
        }
    }
    for (const IndexedKey& indexed : kIndexedKeys) {
        // The key must be longer than the word and suffix together, so the form between them is
        // never empty.
        const std::size_t around = indexed.word.size() + indexed.suffix.size();
        if (indexed.section != section || key.size() <= around ||
            key.substr(0, indexed.word.size()) != indexed.word ||
            key.substr(key.size() - indexed.suffix.size()) != indexed.suffix)
            continue;
        // The text between the word and the suffix, with its leading blank if there is one.
        const std::string_view form = key.substr(indexed.word.size(), key.size() - around);
        // A form that is not in number form moves on to the later rows instead of ending the
        // search.
        if (const auto index = NumberFormValue(form)) {
            reading.kind = indexed.kind;
            reading.index = *index;
            // The span covers the number form only, counted from where the key starts.
            reading.index_span = {offset + indexed.word.size(),
                                  offset + indexed.word.size() + form.size()};
            return reading;
        }
    }
    return reading;
}

// Maps each key kind to how its value is read. The return after the switch handles a value that no
// case matches.
ValueKind ValueKindOf(KeyKind kind) {
    switch (kind) {
        case KeyKind::Name:
        case KeyKind::Author:
        case KeyKind::MaxPt:
        case KeyKind::About:
        case KeyKind::Title:
        case KeyKind::ActionName:
        case KeyKind::Text:
            return ValueKind::Text;
        case KeyKind::BPSlots:
        case KeyKind::Num:
        case KeyKind::ActNum:
        case KeyKind::TextNum:
        case KeyKind::Steps:
            return ValueKind::Count;
        case KeyKind::VariableValue:
            return ValueKind::Number;
        case KeyKind::Exit:
            return ValueKind::Exit;
        case KeyKind::ActionCondition:
        case KeyKind::TextCondition:
            return ValueKind::Condition;
        case KeyKind::Step:
            return ValueKind::Step;
        case KeyKind::VarShowed:
        case KeyKind::VarPt:
        case KeyKind::VariableName:
            return ValueKind::Variable;
        case KeyKind::Resource:
            return ValueKind::FileName;
        case KeyKind::Other:
            return ValueKind::None;
    }
    return ValueKind::None;
}

}  // namespace morvane::syntax
