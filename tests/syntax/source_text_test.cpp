// The splitters with spans against the engine's plain splitters
// (shared::TextBefore, TextAfter, HasSeparator) on random texts, and the
// mapping of a joined text back to its pieces.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "shared/fileproc.h"
#include "syntax/span.h"
#include "tests/syntax/source_bytes.h"

namespace morvane::syntax {
namespace {

using test_support::BytesAt;

std::string RandomText(std::mt19937& random) {
    static constexpr std::string_view kBytes = "ab :=&@+*5- ";
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < length; ++i)
        text += kBytes[std::uniform_int_distribution<std::size_t>(0, kBytes.size() - 1)(random)];
    return text;
}

// Every byte of a text with pieces is the source byte its span names.
void ExpectPiecesHold(const SourceText& text, std::string_view source) {
    EXPECT_EQ(BytesAt(source, text.Pieces()), text.Text());
    for (std::size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(source[text.SourceOffset(i)], text.Text()[i]) << "byte " << i;
}

TEST(SourceText, SplittersAgreeWithThePlainOnesAndKeepTheirPieces) {
    std::mt19937 random(35);
    for (int round = 0; round < 3000; ++round) {
        const std::string source = "xy" + RandomText(random);
        const SourceText whole(std::string_view(source).substr(2), 2);
        // Split twice, as the engine splits a condition's right half again.
        for (const char separator : {':', '&', '='}) {
            const std::string sep(1, separator);
            const SourceText before = TextBefore(whole, separator);
            const SourceText after = TextAfter(whole, separator);
            ASSERT_EQ(before.Text(), shared::TextBefore(whole.Text(), sep)) << source;
            ASSERT_EQ(after.Text(), shared::TextAfter(whole.Text(), sep)) << source;
            ASSERT_EQ(FindSeparator(whole, separator), shared::HasSeparator(whole.Text(), sep));
            ExpectPiecesHold(before, source);
            ExpectPiecesHold(after, source);
            const SourceText again = TextAfter(after, '=');
            ASSERT_EQ(again.Text(), shared::TextAfter(after.Text(), "="));
            ExpectPiecesHold(again, source);
        }
    }
}

TEST(SourceText, TheTailOfAConditionalIsTwoPieces) {
    const std::string source = ":a=1:L5:6";
    const SourceText inner = TextAfter(SourceText(source, 0).Slice(1, source.size()), ':');
    EXPECT_EQ(inner.Text(), "L56");
    EXPECT_EQ(inner.Pieces(), (std::vector<Span>{{5, 7}, {8, 9}}));
    EXPECT_EQ(inner.SourceSpans({1, 3}), (std::vector<Span>{{6, 7}, {8, 9}}));
    EXPECT_EQ(inner.SourceOffset(2), 8u);
    // Behind the text: behind its last piece.
    EXPECT_EQ(inner.SourceOffset(3), 9u);
}

TEST(SourceText, FindSeparatorGivesTheFirstOccurrenceInTheSource) {
    Span where;
    ASSERT_TRUE(FindSeparator(SourceText("ab=c=d", 10), '=', &where));
    EXPECT_EQ(where, (Span{12, 13}));
    EXPECT_FALSE(FindSeparator(SourceText("abc", 0), '=', &where));
}

TEST(SourceText, AnEmptyRestStandsWhereItWouldBegin) {
    const SourceText rest = TextAfter(SourceText("ab:", 4), ':');
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(rest.SourceOffset(0), 7u);
}

}  // namespace
}  // namespace morvane::syntax
