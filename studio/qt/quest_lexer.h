// The colouring of a quest file in the editor: the language server's
// colouring (language::SemanticTokens), one style a semantic type and one
// more for a variable's declaration. Each line is coloured by the core's
// SemanticRunsOfLine in the section kind it stood in at the last reading of
// the quest, so that only the lines QScintilla asks for are cut again.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <optional>
#include <vector>

#include "language/language.h"

namespace morvane::studio::qt {

class QuestLexer : public QsciLexerCustom {
    Q_OBJECT

  public:
    explicit QuestLexer(QObject* parent = nullptr);

    const char* language() const override { return "Morvane quest"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The section kind of each editor line (from 0), as last read
    // (language::SectionKindsByLine): a line without one stays plain, a line
    // past the list is read as standing in no known section.
    void SetSectionKinds(std::vector<std::optional<language::SectionKind>> kinds);
    // Light or dark colours.
    void SetDark(bool dark);

  private:
    std::optional<language::SectionKind> KindOfLine(int line) const;

    std::vector<std::optional<language::SectionKind>> kinds_;
};

}  // namespace morvane::studio::qt
