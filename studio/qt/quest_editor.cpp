/*
 * The editor of one quest file on QScintilla: it holds UTF-8 text and converts between its byte
 * positions and (line, UTF-16 column) positions, swaps in new text as one undo step by replacing
 * only what differs between the common start and end, and shows the checker's findings as
 * squiggles and margin circles, one indicator and one marker per severity. ShowFindings maps each
 * finding from the quest bytes the checker read, through the TextMap, into editor bytes, and keeps
 * the results in placed_. When the mouse rests, ShowTipAt lists the findings of that line and adds
 * whatever hover_text returns.
 */
#include "studio/qt/quest_editor.h"

#include <QFontDatabase>
#include <QToolTip>

#include "language/diagnostics.h"
#include "studio/qt/quest_lexer.h"

namespace morvane::studio::qt {

namespace {

// Indicators and markers by severity: Note, Warning, Error.
constexpr int kFirstIndicator = 8;
// Markers 1 to 3 and indicators 8 to 10, each base plus the severity's index.
constexpr int kFirstMarker = 1;

// The enum's own value is used as the 0 to 2 offset into the colours, indicators and markers, so
// the severities must stay in the order Note, Warning, Error.
int SeverityIndex(quest::Severity severity) {
    return static_cast<int>(severity);
}

}  // namespace

QuestEditor::QuestEditor(const std::string& path, QWidget* parent)
    : QsciScintilla(parent), path_(path), lexer_(new QuestLexer(this)) {
    setObjectName(QStringLiteral("QuestEditor"));
    setAccessibleName(QStringLiteral("Editor"));
    setUtf8(true);
    setLexer(lexer_);
    setMarginType(0, QsciScintilla::NumberMargin);
    // Wide enough for six digits of line numbers.
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginType(1, QsciScintilla::SymbolMargin);
    setMarginWidth(1, 14);
    // The symbol margin only shows the severity circles; clicks in it do nothing.
    setMarginSensitivity(1, false);
    setWrapMode(QsciScintilla::WrapWord);
    setAutoIndent(false);
    setCaretLineVisible(true);
    setBraceMatching(QsciScintilla::NoBraceMatch);
    const QColor colours[3] = {QColor(0x30, 0x80, 0xd0), QColor(0xe0, 0xa0, 0x00),
                               QColor(0xd0, 0x20, 0x20)};
    for (int i = 0; i < 3; ++i) {
        indicatorDefine(QsciScintilla::SquiggleIndicator, kFirstIndicator + i);
        setIndicatorForegroundColor(colours[i], kFirstIndicator + i);
        markerDefine(QsciScintilla::Circle, kFirstMarker + i);
        setMarkerBackgroundColor(colours[i], kFirstMarker + i);
        setMarkerForegroundColor(colours[i], kFirstMarker + i);
    }
    // After the mouse rests 400 ms Scintilla sends SCN_DWELLSTART; moving it sends SCN_DWELLEND,
    // which hides the tip.
    SendScintilla(SCI_SETMOUSEDWELLTIME, 400);
    connect(this, &QsciScintilla::SCN_DWELLSTART, this,
            [this](int position, int, int) { ShowTipAt(position); });
    connect(this, &QsciScintilla::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

std::string QuestEditor::Utf8Text() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    std::string text(static_cast<std::size_t>(length), '\0');
    if (length > 0) {
        // SCI_GETTEXT writes a terminating NUL too.
        std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
        // The length passed includes the NUL, hence the buffer one byte longer than the text.
        SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), buffer.data());
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    return text;
}

void QuestEditor::LoadText(const std::string& utf8, LineBreak line_break) {
    setEolMode(line_break == LineBreak::Lf   ? EolUnix
               : line_break == LineBreak::Cr ? EolMac
                                             : EolWindows);
    // The undo history is emptied after the load, so the load itself cannot be undone, and the
    // text then counts as saved.
    SendScintilla(SCI_SETTEXT, utf8.c_str());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setModified(false);
}

// Example: old "abcXdef", new "abcYYdef" gives head 3 and tail 3, so only bytes [3, 4) are
// replaced by "YY". The tail is bounded by the lengths less head, so the prefix and suffix never
// overlap: for old "aa" and new "aaa", head is 2, tail 0, and "a" is inserted at 2.
void QuestEditor::ReplaceAsOneStep(const std::string& utf8) {
    const std::string old = Utf8Text();
    std::size_t head = 0;
    while (head < old.size() && head < utf8.size() && old[head] == utf8[head])
        ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < utf8.size() - head &&
           old[old.size() - 1 - tail] == utf8[utf8.size() - 1 - tail])
        ++tail;
    // Never cut a UTF-8 character in two.
    while (head > 0 && (static_cast<unsigned char>(utf8[head]) & 0xC0) == 0x80)
        --head;
    // A byte whose top two bits are 10 continues a character; moving back past such bytes puts
    // each boundary at the start of a character.
    while (tail > 0 && (static_cast<unsigned char>(utf8[utf8.size() - tail]) & 0xC0) == 0x80)
        --tail;
    // Identical texts leave the document and its undo history untouched.
    if (head == old.size() && head == utf8.size())
        return;
    const std::string replacement = utf8.substr(head, utf8.size() - head - tail);
    beginUndoAction();
    // The target is the differing middle of the old text, [head, old length minus tail), in bytes.
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(head));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(old.size() - tail));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                  replacement.c_str());
    endUndoAction();
}

void QuestEditor::ShowFindings(const std::vector<quest::Finding>& findings,
                               const language::TextMap& map) {
    // All three indicators and markers are cleared over the whole text first, so a finding that is
    // gone leaves no mark.
    const long length = SendScintilla(SCI_GETLENGTH);
    for (int i = 0; i < 3; ++i) {
        SendScintilla(SCI_SETINDICATORCURRENT, kFirstIndicator + i);
        SendScintilla(SCI_INDICATORCLEARRANGE, 0, length);
        markerDeleteAll(kFirstMarker + i);
    }
    placed_.clear();
    const int line_count = lines();
    // Findings on a line the editor does not have, as when the text changed since the check, are
    // skipped.
    for (const quest::Finding& finding : findings) {
        const auto [begin, end] = language::FindingSpan(finding, map);
        const int quest_line = map.QuestLineAt(begin);
        const int line = quest_line - 1;
        if (line < 0 || line >= line_count)
            continue;
        const std::size_t line_start = map.QuestLineStart(quest_line);
        const std::string_view text = map.QuestLine(quest_line);
        // The quest bytes of the line up to the offset, capped at the line's length, are converted
        // to UTF-8; their length is the editor's byte column, so a character of one byte that
        // takes two in UTF-8 moves every later column one byte on.
        const auto editor_column = [&](std::size_t offset) {
            const std::size_t column = std::min(offset - line_start, text.size());
            return static_cast<long>(
                language::ToUtf8(text.substr(0, column), map.GetEncoding()).size());
        };
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long line_end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        // Both ends are capped at the line's end, so a squiggle never runs into the next line.
        PlacedFinding placed{std::min(start + editor_column(begin), line_end),
                             std::min(start + editor_column(end), line_end), line, finding};
        // An empty or reversed span underlines from its start to the end of the line, so the
        // finding still shows.
        if (placed.end <= placed.begin)
            placed.end = std::max(placed.begin, line_end);
        const int severity = SeverityIndex(finding.severity);
        SendScintilla(SCI_SETINDICATORCURRENT, kFirstIndicator + severity);
        SendScintilla(SCI_INDICATORFILLRANGE, placed.begin, placed.end - placed.begin);
        markerAdd(line, kFirstMarker + severity);
        // Kept so the tooltip can list the line's findings.
        placed_.push_back(std::move(placed));
    }
}

void QuestEditor::SetSectionKinds(std::vector<std::optional<language::SectionKind>> kinds) {
    lexer_->SetSectionKinds(std::move(kinds));
}

void QuestEditor::SetDark(bool dark) {
    lexer_->SetDark(dark);
    setCaretForegroundColor(dark ? Qt::white : Qt::black);
    setCaretLineBackgroundColor(dark ? QColor(0x2a, 0x2c, 0x31) : QColor(0xf2, 0xf5, 0xfa));
    setMarginsBackgroundColor(dark ? QColor(0x25, 0x26, 0x2a) : QColor(0xee, 0xee, 0xee));
    setMarginsForegroundColor(dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x60, 0x60, 0x60));
}

// Example: in "aé b" the byte position of "b" is 4 bytes into the line but UTF-16 column 3.
language::Position QuestEditor::PositionAt(long byte_position) const {
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, byte_position));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const std::string text = LineText(line);
    return {line, language::Utf16Column(text, static_cast<std::size_t>(byte_position - start))};
}

language::Position QuestEditor::CursorPosition() const {
    return PositionAt(SendScintilla(SCI_GETCURRENTPOS));
}

// The line is clamped to the text's lines; the UTF-16 column is turned back into bytes of that
// line.
long QuestEditor::BytePosition(language::Position position) const {
    const int line = std::max(0, std::min(position.line, lines() - 1));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    return start + static_cast<long>(language::Utf8Column(LineText(line), position.character));
}

void QuestEditor::Select(language::Range range) {
    const long begin = BytePosition(range.start);
    const long end = BytePosition(range.end);
    // The selection's anchor is the range's start and the caret its end.
    SendScintilla(SCI_SETSEL, begin, end);
    SendScintilla(SCI_SCROLLCARET);
    setFocus();
}

std::string QuestEditor::LineText(int line) const {
    const long from = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long to = SendScintilla(SCI_GETLINEENDPOSITION, line);
    std::string bytes(static_cast<std::size_t>(std::max(0L, to - from)), '\0');
    if (to > from) {
        std::string buffer(bytes.size() + 1, '\0');
        // GETTEXTRANGE also writes a NUL, hence the buffer one byte longer.
        SendScintilla(SCI_GETTEXTRANGE, static_cast<int>(from), static_cast<int>(to),
                      buffer.data());
        bytes.assign(buffer.data(), bytes.size());
    }
    return bytes;
}

void QuestEditor::GoToLine(int line, bool focus) {
    const int target = std::max(0, std::min(line - 1, lines() - 1));
    setCursorPosition(target, 0);
    ensureLineVisible(target);
    if (focus)
        setFocus();
}

int QuestEditor::CursorLine() const {
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    // QScintilla counts lines from 0.
    return line + 1;
}

void QuestEditor::ShowTipAt(int position) {
    // A rest outside the text gives a negative position and no tip.
    if (position < 0)
        return;
    QStringList lines;
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, position));
    // Every finding on the line is listed, wherever on the line the mouse rests.
    for (const PlacedFinding& placed : placed_) {
        if (placed.line == line)
            lines << QStringLiteral("%1: %2 [%3]")
                         .arg(QString::fromLatin1(quest::SeverityName(placed.finding.severity)),
                              QString::fromStdString(
                                  language::ToUtf8(placed.finding.message,
                                                   language::EncodingOf(placed.finding.message))),
                              QString::fromStdString(placed.finding.code));
    }
    if (hover_text) {
        const QString more = hover_text(PositionAt(position));
        if (!more.isEmpty())
            lines << more;
    }
    if (lines.isEmpty())
        return;
    // The point is in the widget's coordinates and is mapped to the screen for QToolTip.
    const long x = SendScintilla(SCI_POINTXFROMPOSITION, 0, position);
    const long y = SendScintilla(SCI_POINTYFROMPOSITION, 0, position);
    QToolTip::showText(mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y))),
                       lines.join(QLatin1Char('\n')), this);
}

}  // namespace morvane::studio::qt
