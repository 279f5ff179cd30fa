// The colouring of a quest file in the editor: each line cut by the
// language's own tokenizer (check/language/line_tokens.h), in the kind of the
// section it stands in as of the last reading of the quest.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <vector>

#include "check/language/line_tokens.h"

namespace morvane::studio::qt {

class QuestLexer : public QsciLexerCustom {
    Q_OBJECT

  public:
    explicit QuestLexer(QObject* parent = nullptr);

    const char* language() const override { return "Morvane quest"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The section kind of each editor line (from 0), as last read.
    void SetSectionKinds(std::vector<language::SectionKind> kinds);
    // Light or dark colours.
    void SetDark(bool dark);

  private:
    std::vector<language::SectionKind> kinds_;
};

}  // namespace morvane::studio::qt
