/*
 * Cuts one quest line into typed byte-column tokens as the game reads it, so colouring,
 * navigation, hover, completion and rename agree on where each name stands. TokenizeLine sends a
 * header line to TokenizeHeader; otherwise it takes the key ahead of the first "=", and
 * TokenizeValue picks a reading for the value from the section kind (from KindOfSection) and the
 * key: a condition, a step, a number, a name or text. Steps recurse through their ":" conditions,
 * and arguments of the form name, operator, rest go through TokenizeNamed. TokenAt then finds the
 * token under an editor column, and IndexOfKey splits indexed keys.
 */
#include "language/line_tokens.h"

#include <algorithm>

#include "quest/quest_files.h"
#include "shared/quest_keys.h"

namespace morvane::language {

namespace keys = shared::keys;

namespace {

// Every character here ends a name or number segment inside a condition. Only the comparisons in
// kComparisons bind the segments around them: the segment ahead is a variable name and the one
// behind is a number. "&" and "@" only join tests.
constexpr std::string_view kConditionOperators = "&@=><^";
constexpr std::string_view kComparisons = "=><^";

bool IsComparison(char c) {
    return kComparisons.find(c) != std::string_view::npos;
}

// Empty spans are dropped, so callers can pass a segment that may be empty (an empty key, nothing
// after an operator) and no zero-length token appears.
void Add(std::vector<Token>& tokens, std::size_t begin, std::size_t end, TokenKind kind,
         bool writes = false, bool declares = false) {
    if (end > begin)
        tokens.push_back({begin, end, kind, writes, declares});
}

// The characters the number reading takes (blanks ahead skipped): sign,
// digits, one point with digits.
std::pair<std::size_t, std::size_t> NumberRun(std::string_view text, std::size_t at,
                                              std::size_t end) {
    // Blanks ahead are skipped so the run begins at the number itself. For "  -2.5.1" the run is
    // "-2.5", because the second point ends it.
    while (at < end && text[at] == ' ')
        ++at;
    std::size_t stop = at;
    if (stop < end && (text[stop] == '-' || text[stop] == '+'))
        ++stop;
    bool point = false;
    while (stop < end &&
           ((text[stop] >= '0' && text[stop] <= '9') || (text[stop] == '.' && !point))) {
        point = point || text[stop] == '.';
        ++stop;
    }
    return {at, stop};
}

// Only the number's own characters are marked, and the rest of the segment gets no token: "12abc"
// gives one token over "12".
void AddNumber(std::vector<Token>& tokens, std::string_view text, std::size_t at, std::size_t end,
               TokenKind kind) {
    const auto [begin, stop] = NumberRun(text, at, end);
    Add(tokens, begin, stop, kind);
}

// `before` and `after` are the operators on either side of the segment that just ended. A segment
// behind a comparison is read as a number; otherwise a segment ahead of one is read as a variable.
// For "a>3&b=2" this gives Variable a, ">", Number 3, "&", Variable b, "=", Number 2.
void TokenizeCondition(std::string_view line, std::size_t at, std::size_t end,
                       std::vector<Token>& tokens) {
    std::size_t start = at;
    char before = 0;  // the operator ahead of the current segment
    // i runs one past the last character, so the final segment is handled at i == end, where no
    // operator token is added.
    for (std::size_t i = at; i <= end; ++i) {
        const bool stop = i == end || kConditionOperators.find(line[i]) != std::string_view::npos;
        if (!stop)
            continue;
        const char after = i == end ? 0 : line[i];
        // When a segment has comparisons on both sides, as "3" does in "a>3=b", the earlier test
        // wins and the segment is taken as its number.
        if (before != 0 && IsComparison(before))
            AddNumber(tokens, line, start, i, TokenKind::Number);
        else if (after != 0 && IsComparison(after))
            Add(tokens, start, i, TokenKind::Variable);
        if (i < end)
            Add(tokens, i, i + 1, TokenKind::Operator);
        before = after;
        start = i + 1;
    }
}

// A step argument "NAME op REST": the name, the operator, and the rest
// as numbers (or names, for "V").
void TokenizeNamed(std::string_view line, std::size_t at, std::size_t end,
                   std::string_view operators, bool names_behind, bool writes,
                   std::vector<Token>& tokens) {
    // Only the segment ahead of the first operator is the changed variable and carries `writes`.
    // Each later segment is a variable (names_behind) or a number. "#gold+5" gives Variable gold
    // (writes), "+", Number 5; "Va=b" gives Variable a (writes), "=", Variable b without writes.
    std::size_t start = at;
    bool first = true;
    for (std::size_t i = at; i <= end; ++i) {
        if (i < end && operators.find(line[i]) == std::string_view::npos)
            continue;
        if (first)
            Add(tokens, start, i, TokenKind::Variable, writes);
        else if (names_behind)
            Add(tokens, start, i, TokenKind::Variable);
        else
            AddNumber(tokens, line, start, i, TokenKind::Number);
        if (i < end)
            Add(tokens, i, i + 1, TokenKind::Operator);
        first = false;
        start = i + 1;
    }
}

void TokenizeStep(std::string_view line, std::size_t at, std::size_t end,
                  std::vector<Token>& tokens) {
    if (at >= end)
        return;
    const char letter = line[at];
    // A value whose first character is not a step letter becomes one Text token. P, @, S and W
    // fall to the default branch and yield only their StepLetter token.
    if (kStepLetters.find(letter) == std::string_view::npos) {
        Add(tokens, at, end, TokenKind::Text);
        return;
    }
    Add(tokens, at, at + 1, TokenKind::StepLetter);
    const std::size_t argument = at + 1;
    switch (letter) {
        case 'L':
        case '*':
        case 'R':
            return AddNumber(tokens, line, argument, end, TokenKind::Location);
        case 'M':
            return Add(tokens, argument, end, TokenKind::Text);
        case '#':
            // All four named forms pass writes=true, which marks the first name as the variable
            // the step changes.
            return TokenizeNamed(line, argument, end, "+*", false, true, tokens);
        case '$':
            return TokenizeNamed(line, argument, end, "=", false, true, tokens);
        case 'r':
            return TokenizeNamed(line, argument, end, "*", false, true, tokens);
        case 'V':
            return TokenizeNamed(line, argument, end, "=+*", true, true, tokens);
        case ':': {
            // The search for the closing ":" is bounded by the step's own end. The text after that
            // colon is tokenized again as a step, so ":a>1:L5" gives StepLetter ":", Variable a,
            // ">", Number 1, Operator ":", StepLetter L and Location 5. Without a second colon the
            // rest is all condition.
            const std::size_t colon = line.substr(0, end).find(':', argument);
            if (colon == std::string_view::npos)
                return TokenizeCondition(line, argument, end, tokens);
            TokenizeCondition(line, argument, colon, tokens);
            Add(tokens, colon, colon + 1, TokenKind::Operator);
            return TokenizeStep(line, colon + 1, end, tokens);
        }
        default:
            return;
    }
}

bool IsIndexed(std::string_view key, std::string_view word) {
    return IndexOfKey(key, word).has_value();
}

bool IsExitKey(std::string_view key) {
    return std::find(std::begin(keys::kExitKeys), std::end(keys::kExitKeys), key) !=
           std::end(keys::kExitKeys);
}

void TokenizeLocationValue(std::string_view key, std::string_view line, std::size_t at,
                           std::vector<Token>& tokens) {
    const std::size_t end = line.size();
    const std::string_view value = line.substr(at);
    // Only an exit value of exactly "0" is a plain number; any other exit value is read as a
    // location number.
    if (IsExitKey(key)) {
        if (value == "0")
            Add(tokens, at, end, TokenKind::Number);
        else
            AddNumber(tokens, line, at, end, TokenKind::Location);
    } else if (key == keys::kActNum || key == keys::kTextNum) {
        AddNumber(tokens, line, at, end, TokenKind::Number);
    } else if (IsIndexed(key, keys::kYslA) || IsIndexed(key, keys::kYsl)) {
        TokenizeCondition(line, at, end, tokens);
    } else if (IsIndexed(key, keys::kText) && !value.empty() &&
               (value.back() == '@' || value.back() == '/')) {
        Add(tokens, at, end - 1, TokenKind::Text);
        Add(tokens, end - 1, end, TokenKind::TextMarker);
    } else if (key == keys::kTitle || IsIndexed(key, keys::kActn) || IsIndexed(key, keys::kText)) {
        Add(tokens, at, end, TokenKind::Text);
    }
}

void TokenizeValue(SectionKind section, std::string_view key, std::string_view line, std::size_t at,
                   std::vector<Token>& tokens) {
    const std::size_t end = line.size();
    // In the header section every key not named here has a Text value. In the other sections an
    // unlisted key's value gets no tokens.
    switch (section) {
        case SectionKind::Location:
            return TokenizeLocationValue(key, line, at, tokens);
        case SectionKind::Action:
            if (key == keys::kSteps)
                return AddNumber(tokens, line, at, end, TokenKind::Number);
            if (IsIndexed(key, keys::kStep))
                return TokenizeStep(line, at, end, tokens);
            return;
        case SectionKind::Header:
            if (key == keys::kVarShowed || key == keys::kVarPt)
                return Add(tokens, at, end, TokenKind::Variable);
            if (key == keys::kBPSlots)
                return AddNumber(tokens, line, at, end, TokenKind::Number);
            return Add(tokens, at, end, TokenKind::Text);
        case SectionKind::ResFiles:
            if (key == keys::kNum)
                return AddNumber(tokens, line, at, end, TokenKind::Number);
            if (IsIndexed(key, "Res"))
                return Add(tokens, at, end, TokenKind::FileName);
            return;
        case SectionKind::Variables:
            // Var<n>N holds a starting number. Var<n>A holds a name, marked as declaring but not
            // writing, which is how References and rename tell the declaration apart from the
            // uses.
            if (key == keys::kNum || IndexOfKey(key, "Var", "N"))
                return AddNumber(tokens, line, at, end, TokenKind::Number);
            if (IndexOfKey(key, "Var", "A"))
                return Add(tokens, at, end, TokenKind::Variable, false, true);
            return;
        case SectionKind::Other:
            return;
    }
}

// The number of a "<LOC_ n>" or "<ACT_ n_ i>" header, as a token.
void TokenizeHeader(std::string_view line, std::vector<Token>& tokens) {
    // The Header token spans the whole line and stays first; a number found inside is added on top
    // of it, so the two tokens overlap.
    Add(tokens, 0, line.size(), TokenKind::Header);
    for (const std::string_view prefix : {std::string_view("<LOC_"), std::string_view("<ACT_")}) {
        if (line.substr(0, prefix.size()) != prefix)
            continue;
        // A location header's number runs up to the last character, taken as the closing ">"; an
        // action header's number runs up to the "_" after the prefix. So "<ACT_12_3>" gives "12",
        // and "<LOC_12>" gives "12" too.
        const std::size_t stop =
            prefix == "<LOC_" ? line.size() - 1 : line.find('_', prefix.size());
        // An empty number, or an action header without a second "_", leaves only the Header token.
        // A number is also marked only when it reads in number form.
        if (stop == std::string_view::npos || stop <= prefix.size())
            return;
        if (quest::NumberFormValue(line.substr(prefix.size(), stop - prefix.size())))
            AddNumber(tokens, line, prefix.size(), stop, TokenKind::Location);
    }
}

}  // namespace

// The fixed headers are compared first, then a location header through LocationOfHeader; any other
// header starting "<ACT_" is an action, and everything else is Other.
SectionKind KindOfSection(std::string_view header) {
    if (header == keys::kHeader)
        return SectionKind::Header;
    if (header == keys::kResFiles)
        return SectionKind::ResFiles;
    if (header == keys::kVariables)
        return SectionKind::Variables;
    if (shared::LocationOfHeader(header))
        return SectionKind::Location;
    if (header.substr(0, 5) == "<ACT_")
        return SectionKind::Action;
    return SectionKind::Other;
}

std::vector<Token> TokenizeLine(SectionKind section, std::string_view line) {
    std::vector<Token> tokens;
    // A line starting with "<" is a header whatever its section. It returns unsorted because
    // TokenizeHeader already adds its tokens in column order.
    if (!line.empty() && line.front() == '<') {
        TokenizeHeader(line, tokens);
        return tokens;
    }
    // Only the first "=" splits the key from the value, so later ones, as in "$name=number",
    // belong to the value. A non-header line without "=" has no tokens.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return tokens;
    Add(tokens, 0, equals, TokenKind::Key);
    Add(tokens, equals, equals + 1, TokenKind::Operator);
    TokenizeValue(section, line.substr(0, equals), line, equals + 1, tokens);
    // Sorting by begin keeps the column order that TokenAt and the colouring rely on, whatever
    // order the value readers added their tokens in.
    std::sort(tokens.begin(), tokens.end(),
              [](const Token& a, const Token& b) { return a.begin < b.begin; });
    return tokens;
}

// Header tokens are skipped in the first pass, so a header's number wins over the header around
// it. A token holding the column is returned at once; otherwise the last token ending at the
// column is kept. In "L5", column 1 returns the Location token rather than "L", and column 2 also
// returns the Location token.
std::optional<Token> TokenAt(const std::vector<Token>& tokens, std::size_t column) {
    std::optional<Token> behind;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Header)
            continue;
        if (token.begin <= column && column < token.end)
            return token;
        if (token.end == column)
            behind = token;
    }
    // A Header token answers only when no other token touches the column, and it counts the column
    // just past its end too.
    if (!behind) {
        for (const Token& token : tokens) {
            if (token.kind == TokenKind::Header && token.begin <= column && column <= token.end)
                return token;
        }
    }
    return behind;
}

std::optional<long long> IndexOfKey(std::string_view key, std::string_view word,
                                    std::string_view suffix) {
    // The key must be strictly longer than word plus suffix, so at least one character is left for
    // the index. For "Var3A" with word "Var" and suffix "A", the middle "3" is read; a middle that
    // is not in number form gives nullopt.
    if (key.size() <= word.size() + suffix.size() || key.substr(0, word.size()) != word ||
        key.substr(key.size() - suffix.size()) != suffix)
        return std::nullopt;
    return quest::NumberFormValue(
        key.substr(word.size(), key.size() - word.size() - suffix.size()));
}

// Hover and StepMeaning append this line after the letter. Letters outside kStepLetters give an
// empty view, and callers append that as it stands.
std::string_view StepLetterSummary(char letter) {
    switch (letter) {
        case 'L':
            return "go to a location: Lnumber";
        case 'P':
            return "go back to the location left: P";
        case '#':
            return "add a number to a variable, or multiply it: #name+number, #name*number";
        case '$':
            return "set a variable: $name=number";
        case '*':
            return "take an item into the backpack: *number";
        case 'V':
            return "copy, add or multiply by another variable: Va=b, Va+b, Va*b";
        case 'R':
            return "remove an item from the backpack: Rnumber";
        case 'M':
            return "show a message: Mtext";
        case '@':
            return "end the game: @";
        case 'S':
            return "save the game: S";
        case 'r':
            return "add a random whole number from 0 to number-1: rname*number";
        case 'W':
            return "win the game: W";
        case ':':
            return "run a step when a condition holds: :condition:step";
        default:
            return {};
    }
}

}  // namespace morvane::language
