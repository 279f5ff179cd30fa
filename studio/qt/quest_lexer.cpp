#include "studio/qt/quest_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>

namespace morvane::studio::qt {

namespace {

using language::SemanticType;

// Style 0 is plain text, then one style a semantic type in its order, then
// a variable's declaration.
constexpr int kPlain = 0;
int StyleOf(SemanticType type) {
    return 1 + static_cast<int>(type);
}
constexpr int kDeclaration = 1 + language::kSemanticTypeCount;
constexpr int kStyleCount = kDeclaration + 1;

int StyleOf(const language::LineSemanticRun& run) {
    return run.declaration ? kDeclaration : StyleOf(run.type);
}

const char* const kStyleNames[kStyleCount] = {
    "Plain",    "Header",      "Key",  "Number",      "Variable",
    "Operator", "Step letter", "Text", "Text marker", "Variable declaration",
};

}  // namespace

QuestLexer::QuestLexer(QObject* parent) : QsciLexerCustom(parent) {
    setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (int style = 0; style < kStyleCount; ++style)
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), style);
    SetDark(false);
}

QString QuestLexer::description(int style) const {
    return style >= 0 && style < kStyleCount ? QString::fromLatin1(kStyleNames[style]) : QString();
}

void QuestLexer::SetDark(bool dark) {
    const QColor paper = dark ? QColor(0x1e, 0x1f, 0x22) : QColor(Qt::white);
    setDefaultPaper(paper);
    setPaper(paper, -1);
    const QColor plain = dark ? QColor(0xdc, 0xdc, 0xdc) : QColor(0x20, 0x20, 0x20);
    const auto pick = [dark](const char* light, const char* night) {
        return QColor(QString::fromLatin1(dark ? night : light));
    };
    setColor(plain, kPlain);
    setColor(pick("#7a1fa2", "#d7a6ff"), StyleOf(SemanticType::Section));
    setColor(pick("#1a4f9c", "#7fb4ff"), StyleOf(SemanticType::Key));
    setColor(pick("#a14a00", "#ffb870"), StyleOf(SemanticType::Number));
    setColor(pick("#9c1f4f", "#ff8fb8"), StyleOf(SemanticType::Variable));
    setColor(pick("#555555", "#aaaaaa"), StyleOf(SemanticType::Operator));
    setColor(pick("#b00020", "#ff7b7b"), StyleOf(SemanticType::Keyword));
    setColor(plain, StyleOf(SemanticType::Text));  // prose reads best plain
    setColor(pick("#b00020", "#ff7b7b"), StyleOf(SemanticType::Marker));
    setColor(pick("#6a0f35", "#ffb3d1"), kDeclaration);
    QFont bold = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    bold.setBold(true);
    setFont(bold, StyleOf(SemanticType::Section));
    setFont(bold, kDeclaration);
    for (int style = 0; style < kStyleCount; ++style)
        setPaper(paper, style);
    if (editor())
        editor()->recolor();
}

void QuestLexer::SetSectionKinds(std::vector<std::optional<language::SectionKind>> kinds) {
    // Colouring a whole large file again at every pause would cost more
    // than the checks: the colours are let go only from the first line whose
    // kind changed, and Scintilla asks for them again as it shows the lines.
    // Lines typed since the last reading were coloured with the kinds of the
    // lines that stood at their place then, so no later line is trusted.
    std::size_t first = 0;
    while (first < kinds.size() && first < kinds_.size() && kinds[first] == kinds_[first])
        ++first;
    const bool same = first == kinds.size() && first == kinds_.size();
    kinds_ = std::move(kinds);
    QsciScintilla* text = editor();
    if (same || !text || first >= static_cast<std::size_t>(text->lines()))
        return;
    const long from =
        text->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    text->recolor(static_cast<int>(from), static_cast<int>(from));
}

std::optional<language::SectionKind> QuestLexer::KindOfLine(int line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= kinds_.size())
        return language::SectionKind::Other;
    return kinds_[static_cast<std::size_t>(line)];
}

void QuestLexer::styleText(int start, int end) {
    QsciScintilla* text = editor();
    if (!text || start >= end)
        return;
    int first_line = 0;
    int index = 0;
    text->lineIndexFromPosition(start, &first_line, &index);
    int last_line = 0;
    text->lineIndexFromPosition(end, &last_line, &index);
    const long line_start = text->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first_line);
    startStyling(static_cast<int>(line_start));
    for (int line = first_line; line <= last_line && line < text->lines(); ++line) {
        const long from = text->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long to = text->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        const long next = line + 1 < text->lines()
                              ? text->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1)
                              : to;
        long at = 0;  // bytes of the line styled so far
        if (const auto kind = KindOfLine(line); kind && to > from) {
            // The editor holds UTF-8; the structure the runs follow is ASCII,
            // so the runs' byte columns are the line's own.
            QByteArray bytes(static_cast<int>(to - from), Qt::Uninitialized);
            text->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, static_cast<int>(from),
                                static_cast<int>(to), bytes.data());
            const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            for (const language::LineSemanticRun& run : language::SemanticRunsOfLine(*kind, view)) {
                const long begin = static_cast<long>(run.begin);
                const long stop = std::min(static_cast<long>(run.end), to - from);
                if (begin < at || stop <= begin)
                    continue;
                if (begin > at)
                    setStyling(static_cast<int>(begin - at), kPlain);
                setStyling(static_cast<int>(stop - begin), StyleOf(run));
                at = stop;
            }
        }
        if (next > from + at)
            setStyling(static_cast<int>(next - from - at), kPlain);
    }
}

}  // namespace morvane::studio::qt
