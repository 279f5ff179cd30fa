/*
 * Checks the three text splitters against a table. TextBefore gives the text before the first
 * separator. TextAfter gives what follows it, with every later separator dropped: "a=b=c" gives
 * "bc". HasSeparator says whether the separator occurs at all. A text without the separator gives
 * itself before and nothing after.
 */
#include <gtest/gtest.h>

#include "shared/fileproc.h"

namespace {

struct SplitCase {
    const char* text;
    const char* separator;
    const char* before;
    const char* after;
    bool has;
};

TEST(Splitters, Table) {
    const SplitCase cases[] = {
        {"a=b=c", "=", "a", "bc", true},
        {"abc", "=", "abc", "", false},
        {"=5", "=", "", "5", true},
        {"x=", "=", "x", "", true},
        {"quests main file.txt", " ", "quests", "mainfile.txt", true},
        {"a=b=c=d", "=", "a", "bcd", true},
        {"", "=", "", "", false},
        {"key=1&gold>5", "&", "key=1", "gold>5", true},
        {"a=1&b=2&c=3", "&", "a=1", "b=2c=3", true},
        {"key=1:MNote: open", ":", "key=1", "MNote open", true},
    };
    for (const auto& c : cases) {
        // The text is streamed on failure so the failing row is named.
        EXPECT_EQ(morvane::shared::TextBefore(c.text, c.separator), c.before) << c.text;
        EXPECT_EQ(morvane::shared::TextAfter(c.text, c.separator), c.after) << c.text;
        EXPECT_EQ(morvane::shared::HasSeparator(c.text, c.separator), c.has) << c.text;
    }
}

TEST(Splitters, SeparatorLongerThanTextScansNothing) {
    // A two-byte separator cannot fit in a one-byte text, so nothing is found after it.
    EXPECT_EQ(morvane::shared::TextAfter("a", "=="), "");
    EXPECT_FALSE(morvane::shared::HasSeparator("=", "=="));
}

TEST(Splitters, WorkOnBytesOfAnyValue) {
    // Bytes above 0x7F must split like any others, even where char is signed.
    const std::string text = "\xc7\xee\xeb\xee\xf2\xee=\xff";
    EXPECT_EQ(morvane::shared::TextBefore(text, "="), "\xc7\xee\xeb\xee\xf2\xee");
    EXPECT_EQ(morvane::shared::TextAfter(text, "="), "\xff");
}

}  // namespace
