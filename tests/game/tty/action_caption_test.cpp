// do "CAPTION": which shown action a caption chooses.
#include "walkthrough/action_caption.h"

#include <gtest/gtest.h>

namespace morvane::game::tty {

using walkthrough::CaptionChoice;
using walkthrough::ChooseByCaption;

namespace {

// The terminal's form of a caption: here, letters made capital, so that a
// caption can match in screen form without matching in bytes.
std::string Capitals(std::string_view text) {
    // Only ASCII lower-case letters change, so other bytes keep their value.
    std::string shown(text);
    for (char& c : shown) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return shown;
}

// The row is the expected chosen index and the error the expected message; a null error means the
// text is not compared.
struct CaptionCase {
    const char* name;
    std::vector<std::string> shown;
    const char* caption;
    std::optional<std::size_t> row;
    const char* error;
};

// An exact byte match is tried before the screen form: with "DOOR" and "door" shown, "door" picks
// row 1. Two rows that match only in screen form give no choice. Part of a caption never matches.
// Errors list shown actions numbered from 1 and double any quote inside a caption.
TEST(ChooseByCaption, FindsTheOneShownActionOrNamesTheShownOnes) {
    const std::vector<std::string> hall{"Open the door", "Pull the lever", "Pull the lever",
                                        "Say \"hi\""};
    const CaptionCase cases[] = {
        {"shown", hall, "Open the door", 0, ""},
        {"with_a_quote", hall, "Say \"hi\"", 3, ""},
        {"missing", hall, "Take the key", std::nullopt,
         "No action shown is captioned \"Take the key\"; shown are 1. \"Open the door\", 2. "
         "\"Pull the lever\", 3. \"Pull the lever\", 4. \"Say \"\"hi\"\"\"."},
        {"twice", hall, "Pull the lever", std::nullopt,
         "The actions \"do 2\" and \"do 3\" are both captioned \"Pull the lever\": choose one by "
         "its number."},
        {"three_times",
         {"x", "x", "y", "x"},
         "x",
         std::nullopt,
         "The actions \"do 1\", \"do 2\" and \"do 4\" are all captioned \"x\": choose one by its "
         "number."},
        {"none_shown",
         {},
         "Open the door",
         std::nullopt,
         "No action shown is captioned \"Open the door\"; none is shown."},
        {"part_of_a_caption", hall, "Open", std::nullopt, nullptr},
        {"screen_form", hall, "OPEN THE DOOR", 0, ""},
        {"bytes_before_screen_form", {"DOOR", "door"}, "door", 1, ""},
        {"screen_form_twice", {"DOOR", "Door"}, "door", std::nullopt, nullptr},
    };
    for (const CaptionCase& c : cases) {
        const CaptionChoice choice = ChooseByCaption(c.shown, c.caption, Capitals);
        EXPECT_EQ(choice.row, c.row) << c.name;
        if (c.error) {
            EXPECT_EQ(choice.error, c.error) << c.name;
        }
        // A row and an error never come together: the error is empty exactly when a row is chosen.
        EXPECT_EQ(choice.error.empty(), c.row.has_value()) << c.name;
    }
}

}  // namespace
}  // namespace morvane::game::tty
