// The code editor of one quest file: QScintilla holding the file's text as
// UTF-8 with its own line breaks, coloured by QuestLexer, with the
// checker's findings as squiggles and margin marks, and a tooltip of them
// where the mouse rests.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language/line_tokens.h"
#include "language/text_map.h"
#include "quest/finding.h"
#include "studio/quest_document.h"

namespace morvane::studio::qt {

class QuestLexer;

// A finding placed in the editor: byte positions of its text.
struct PlacedFinding {
    long begin = 0;
    long end = 0;
    int line = 0;  // editor line, from 0
    quest::Finding finding;
};

class QuestEditor : public QsciScintilla {
    Q_OBJECT

  public:
    QuestEditor(const std::string& path, QWidget* parent = nullptr);

    const std::string& Path() const { return path_; }
    // The text as UTF-8 bytes.
    std::string Utf8Text() const;
    // Shows `utf8` as the file's text: the undo history starts afresh and
    // the text counts as saved.
    void LoadText(const std::string& utf8, LineBreak line_break);
    // Replaces the text by `utf8` as one undo step, changing only the part
    // between the common start and the common end of the two texts.
    void ReplaceAsOneStep(const std::string& utf8);

    // The findings about this file, placed by `map` (the quest bytes the
    // checker read).
    void ShowFindings(const std::vector<quest::Finding>& findings, const language::TextMap& map);
    const std::vector<PlacedFinding>& Placed() const { return placed_; }
    void SetSectionKinds(std::vector<std::optional<language::SectionKind>> kinds);
    void SetDark(bool dark);
    // The editor's position (line, UTF-16 column) of the cursor, and of a
    // byte position of the text.
    language::Position CursorPosition() const;
    language::Position PositionAt(long byte_position) const;
    // The byte position of an editor position.
    long BytePosition(language::Position position) const;
    // Selects `range` and shows it.
    void Select(language::Range range);
    // Where the mouse rests, for the window to add the language's hover:
    // it returns the text to show there, or empty.
    std::function<QString(language::Position)> hover_text;

    // Puts the cursor at the start of quest line `line` (from 1) and shows
    // it; with `focus`, the keyboard comes to the editor.
    void GoToLine(int line, bool focus = true);
    int CursorLine() const;  // from 1

  private:
    void ShowTipAt(int position);
    // The UTF-8 bytes of editor line `line` (from 0), without its break.
    std::string LineText(int line) const;

    std::string path_;
    QuestLexer* lexer_;
    std::vector<PlacedFinding> placed_;
};

}  // namespace morvane::studio::qt
