#include "studio/qt/quest_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>

namespace morvane::studio::qt {

namespace {

// One style a token kind, numbered as language::TokenKind is, after the plain
// text's style 0.
constexpr int kPlain = 0;
int StyleOf(language::TokenKind kind) {
    return 1 + static_cast<int>(kind);
}
constexpr int kStyleCount = 11;

const char* const kStyleNames[kStyleCount] = {
    "Plain",    "Header",      "Key",  "Number",      "Location",  "Variable",
    "Operator", "Step letter", "Text", "Text marker", "File name",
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
    setColor(pick("#7a1fa2", "#d7a6ff"), StyleOf(language::TokenKind::Header));
    setColor(pick("#1a4f9c", "#7fb4ff"), StyleOf(language::TokenKind::Key));
    setColor(pick("#a14a00", "#ffb870"), StyleOf(language::TokenKind::Number));
    setColor(pick("#00796b", "#66e0cf"), StyleOf(language::TokenKind::Location));
    setColor(pick("#9c1f4f", "#ff8fb8"), StyleOf(language::TokenKind::Variable));
    setColor(pick("#555555", "#aaaaaa"), StyleOf(language::TokenKind::Operator));
    setColor(pick("#b00020", "#ff7b7b"), StyleOf(language::TokenKind::StepLetter));
    setColor(plain, StyleOf(language::TokenKind::Text));
    setColor(pick("#b00020", "#ff7b7b"), StyleOf(language::TokenKind::TextMarker));
    setColor(pick("#2e7d32", "#8fe39a"), StyleOf(language::TokenKind::FileName));
    QFont bold = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    bold.setBold(true);
    setFont(bold, StyleOf(language::TokenKind::Header));
    for (int style = 0; style < kStyleCount; ++style)
        setPaper(paper, style);
    if (editor())
        editor()->recolor();
}

void QuestLexer::SetSectionKinds(std::vector<language::SectionKind> kinds) {
    kinds_ = std::move(kinds);
    if (editor())
        editor()->recolor();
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
        QByteArray bytes(static_cast<int>(to - from), Qt::Uninitialized);
        if (to > from)
            text->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, static_cast<int>(from),
                                static_cast<int>(to), bytes.data());
        const language::SectionKind kind = static_cast<std::size_t>(line) < kinds_.size()
                                               ? kinds_[static_cast<std::size_t>(line)]
                                               : language::SectionKind::Other;
        long at = 0;
        for (const language::Token& token : language::TokenizeLine(
                 kind,
                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            const long begin = static_cast<long>(token.begin);
            const long end = std::min(static_cast<long>(token.end), to - from);
            if (begin < at || end <= begin)
                continue;
            if (begin > at)
                setStyling(static_cast<int>(begin - at), kPlain);
            setStyling(static_cast<int>(end - begin), StyleOf(token.kind));
            at = end;
        }
        if (next > from + at)
            setStyling(static_cast<int>(next - from - at), kPlain);
    }
}

}  // namespace morvane::studio::qt
