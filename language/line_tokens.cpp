#include "language/line_tokens.h"

#include <algorithm>

namespace morvane::language {

namespace {

using syntax::Span;

// The characters that cut a condition or a step's argument: a name that
// holds one is a text the game compares as a whole ("gold>2&golden" in
// "gold>2&golden=0"), which no variable can bear; its parts are read on
// their own and coloured as such.
constexpr std::string_view kCuts = "&@=><^+*";

// The tokens of a line as they are found, each reading's parts in turn.
class Cutter {
  public:
    explicit Cutter(std::vector<Token>& tokens) : tokens_(tokens) {}

    void Add(Span span, TokenKind kind, bool declares = false) {
        if (span.empty())
            return;
        tokens_.push_back(Piece(span, span, kind));
        tokens_.back().declares = declares;
    }
    void Add(std::optional<Span> span, TokenKind kind) {
        if (span)
            Add(*span, kind);
    }

    // Every piece of a text the game reads as one name or one text.
    void AddText(const syntax::SourceText& text, TokenKind kind, bool writes = false) {
        const std::vector<Span>& pieces = text.Pieces();
        if (text.empty() || pieces.empty())
            return;
        const Span whole{pieces.front().begin, pieces.back().end};
        for (const Span& piece : pieces) {
            Token token = Piece(piece, whole, kind);
            token.writes = writes;
            if (pieces.size() > 1)
                token.joined = text.Text();
            tokens_.push_back(std::move(token));
        }
    }
    void AddName(const syntax::SourceText& name, bool writes) {
        if (name.Text().find_first_of(kCuts) == std::string::npos)
            AddText(name, TokenKind::Variable, writes);
    }

    // The bytes the number reading takes, in one piece or several.
    void AddNumber(const syntax::NumberReading& number, TokenKind kind,
                   std::optional<std::int16_t> location = std::nullopt) {
        if (number.run.empty())
            return;
        // One piece, as nearly always: its span without a list of spans.
        if (number.text.Pieces().size() == 1) {
            const std::size_t at = number.text.Pieces().front().begin;
            const Span run{at + number.run.begin, at + number.run.end};
            tokens_.push_back(Piece(run, run, kind));
            tokens_.back().location = location;
            return;
        }
        const std::vector<Span> pieces = number.RunSpans();
        if (pieces.empty())
            return;
        const Span whole{pieces.front().begin, pieces.back().end};
        for (const Span& piece : pieces) {
            Token token = Piece(piece, whole, kind);
            token.location = location;
            tokens_.push_back(std::move(token));
        }
    }

    void AddCondition(const syntax::ConditionReading& condition) {
        for (const auto* join : {&condition.all, &condition.at}) {
            if (!*join)
                continue;
            Add((*join)->op_span, TokenKind::Operator);
            AddCondition(*(*join)->left);
            AddCondition(*(*join)->right);
        }
        for (const syntax::Comparison& comparison : condition.comparisons) {
            AddName(comparison.variable, false);
            Add(comparison.op_span, TokenKind::Operator);
            AddNumber(comparison.number, TokenKind::Number);
        }
    }

    void AddStep(const syntax::StepReading& step) {
        if (step.step.empty())
            return;
        if (!step.form)
            return AddText(step.step, TokenKind::Text);
        Token letter = Piece(step.letter_span, step.letter_span, TokenKind::StepLetter);
        const bool to_location = step.form->number == syntax::NumberMeaning::Location ||
                                 step.form->number == syntax::NumberMeaning::Item;
        if (to_location && step.number)
            letter.location = step.number->whole;
        tokens_.push_back(std::move(letter));
        switch (step.form->argument) {
            case syntax::StepArgument::Number:
                if (step.number)
                    AddNumber(*step.number, to_location ? TokenKind::Location : TokenKind::Number,
                              step.number->whole);
                return;
            case syntax::StepArgument::Text:
                return AddText(step.argument, TokenKind::Text);
            case syntax::StepArgument::NameNumber:
            case syntax::StepArgument::NameName:
                for (const syntax::StepOperation& operation : step.operations) {
                    AddName(operation.variable, true);
                    Add(operation.op_span, TokenKind::Operator);
                    if (step.form->argument == syntax::StepArgument::NameNumber)
                        AddNumber(operation.number, TokenKind::Number);
                    else
                        AddName(operation.other, false);
                }
                return;
            case syntax::StepArgument::ConditionStep:
                if (step.condition)
                    AddCondition(*step.condition);
                Add(step.colon, TokenKind::Operator);
                if (step.inner)
                    AddStep(*step.inner);
                return;
            case syntax::StepArgument::None:
                return;
        }
    }

  private:
    static Token Piece(Span span, Span whole, TokenKind kind) {
        Token token;
        token.begin = span.begin;
        token.end = span.end;
        token.kind = kind;
        token.whole_begin = whole.begin;
        token.whole_end = whole.end;
        return token;
    }

    std::vector<Token>& tokens_;
};

// A header's location number, without the blank of its number form.
Span NumberOfHeader(Span form, std::string_view line) {
    if (!form.empty() && form.begin < line.size() && line[form.begin] == ' ')
        ++form.begin;
    return form;
}

void AddValue(const syntax::LineReading& reading, Cutter& cut) {
    switch (reading.value_kind) {
        case syntax::ValueKind::Text:
            cut.Add(reading.text.text, TokenKind::Text);
            return cut.Add(reading.text.marker, TokenKind::TextMarker);
        case syntax::ValueKind::Variable:
            return cut.Add(reading.text.text, TokenKind::Variable,
                           reading.key.kind == syntax::KeyKind::VariableName);
        case syntax::ValueKind::FileName:
            return cut.Add(reading.text.text, TokenKind::FileName);
        case syntax::ValueKind::Count:
        case syntax::ValueKind::Number:
            if (reading.number)
                cut.AddNumber(*reading.number, TokenKind::Number);
            return;
        case syntax::ValueKind::Exit:
            if (reading.exit && reading.exit->closed)
                return cut.Add(reading.value_span, TokenKind::Number);
            if (reading.exit)
                cut.AddNumber(reading.exit->target, TokenKind::Location,
                              reading.exit->target.whole);
            return;
        case syntax::ValueKind::Condition:
            if (reading.condition)
                cut.AddCondition(*reading.condition);
            return;
        case syntax::ValueKind::Step:
            if (reading.step)
                cut.AddStep(*reading.step);
            return;
        case syntax::ValueKind::None:
            return;
    }
}

// In column order; where two readings name the same bytes (the whole
// condition's test and its half's), the first found stays.
void Order(std::vector<Token>& tokens) {
    const auto before = [](const Token& a, const Token& b) { return a.begin < b.begin; };
    // Most lines are read in column order already: no sorting, no buffer.
    if (!std::is_sorted(tokens.begin(), tokens.end(), before))
        std::stable_sort(tokens.begin(), tokens.end(), before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (kept > 0 && tokens[i].begin < tokens[kept - 1].end)
            continue;
        if (kept != i)
            tokens[kept] = std::move(tokens[i]);
        ++kept;
    }
    tokens.resize(kept);
}

}  // namespace

SectionKind KindOfSection(std::string_view header) {
    return syntax::ReadHeader(header).kind;
}

std::vector<Token> TokensOfReading(const syntax::LineReading& reading, std::string_view line) {
    std::vector<Token> tokens;
    tokens.reserve(8);
    Cutter cut(tokens);
    if (reading.kind == syntax::LineKind::Header) {
        cut.Add(Span{0, line.size()}, TokenKind::Header);
        const syntax::HeaderReading& header = reading.header;
        if (header.kind == SectionKind::Location || header.kind == SectionKind::Action) {
            Token number;
            number.kind = TokenKind::Location;
            const Span span = NumberOfHeader(header.location_span, line);
            number.begin = number.whole_begin = span.begin;
            number.end = number.whole_end = span.end;
            number.location = header.location;
            if (!span.empty())
                tokens.push_back(number);
        }
        return tokens;
    }
    if (!reading.equals)
        return tokens;
    cut.Add(reading.key_span, TokenKind::Key);
    cut.Add(*reading.equals, TokenKind::Operator);
    AddValue(reading, cut);
    Order(tokens);
    return tokens;
}

std::vector<Token> TokenizeLine(SectionKind section, std::string_view line) {
    return TokensOfReading(syntax::ReadLine(line, section), line);
}

std::optional<Token> TokenAt(const std::vector<Token>& tokens, std::size_t column) {
    const Token* behind = nullptr;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Header)
            continue;
        if (token.begin <= column && column < token.end)
            return token;
        if (token.end == column)
            behind = &token;
    }
    if (!behind) {
        for (const Token& token : tokens) {
            if (token.kind == TokenKind::Header && token.begin <= column && column <= token.end)
                return token;
        }
    }
    return behind ? std::optional<Token>(*behind) : std::nullopt;
}

std::optional<long long> IndexOfKey(std::string_view key, std::string_view word,
                                    std::string_view suffix) {
    if (key.size() <= word.size() + suffix.size() || key.substr(0, word.size()) != word ||
        key.substr(key.size() - suffix.size()) != suffix)
        return std::nullopt;
    return syntax::NumberFormValue(
        key.substr(word.size(), key.size() - word.size() - suffix.size()));
}

}  // namespace morvane::language
