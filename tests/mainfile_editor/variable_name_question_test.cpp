// Add Variable's question before a name is declared twice.
#include "mainfile_editor/variable_name_question.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace morvane::mainfile_editor {
namespace {

using test_support::CrLfLines;

// "Num= 3" counts three variables, so Var 4A=lamp lies beyond the count; "key" is declared twice,
// as Var 1A and Var 3A.
const std::string kQuest =
    CrLfLines({"<HEADER>", "Name=Castle", "<VARIABLES>", "Num= 3", "Var 1A=key", "Var 1N=1",
               "Var 2A=gold", "Var 2N=0", "Var 3A=key", "Var 3N=0", "Var 4A=lamp", "<END>"});

// The count is passed in separately, so only Var 1A up to Var countA are searched, whatever Num
// says.
struct NameCase {
    const char* name;
    long long count;
    const char* typed;
    const char* declared;  // the keys the question names; nullptr: no question
};

// Matching is exact: a different letter case or a trailing blank counts as a new name, and an
// empty name (a cancelled box) asks nothing. With a count of 2, "key" is found only at Var 1A.
TEST(DuplicateVariableQuestion, AsksOnlyForANameTheCountedVariablesHave) {
    const NameCase cases[] = {
        {"new_name", 3, "coins", nullptr},
        {"taken_once", 3, "gold", "(Var 2A)"},
        {"taken_twice", 3, "key", "(Var 1A and Var 3A)"},
        {"other_letter_case", 3, "Gold", nullptr},
        {"with_a_blank", 3, "gold ", nullptr},
        {"beyond_the_count", 3, "lamp", nullptr},
        {"within_a_smaller_count", 2, "key", "(Var 1A)"},
        {"empty_count", 0, "key", nullptr},
        {"cancelled_box", 3, "", nullptr},
    };
    for (const NameCase& c : cases) {
        const auto question = DuplicateVariableQuestion(kQuest, c.count, c.typed);
        // ASSERT stops the test here, so *question is never dereferenced when no question came
        // back.
        ASSERT_EQ(question.has_value(), c.declared != nullptr) << c.name;
        if (!question)
            continue;
        EXPECT_NE(question->find(std::string("The variable \"") + c.typed +
                                 "\" is declared already " + c.declared + "."),
                  std::string::npos)
            << c.name << ": " << *question;
        EXPECT_NE(question->find("the one declared first would have no effect"), std::string::npos)
            << c.name;
        EXPECT_NE(question->find(std::string("Add a second \"") + c.typed + "\"?"),
                  std::string::npos)
            << c.name;
    }
}

TEST(DuplicateVariableQuestion, AFileWithoutTheSectionAsksNothing) {
    // Empty text, or Var lines outside a <VARIABLES> section, ask nothing even when the count is
    // positive.
    EXPECT_FALSE(DuplicateVariableQuestion("", 5, "key"));
    EXPECT_FALSE(DuplicateVariableQuestion(CrLfLines({"<HEADER>", "Var 1A=key"}), 1, "key"));
}

}  // namespace
}  // namespace morvane::mainfile_editor
