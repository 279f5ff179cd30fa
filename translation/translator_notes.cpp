/*
 * Builds the notes a translator sees for one quest text. The first sentence, chosen by the text's
 * kind, says where and when the player meets it. Lines follow about markers, keeping actions
 * distinct, hidden colons, and the one-line rule. FinalMarker, which the translation check also
 * uses, recognises a marker only at the end of a location text.
 */
#include "translation/translator_notes.h"

#include "shared/text_encoding.h"

namespace morvane::translation {

namespace {

// An empty condition means the text is unconditional. Otherwise the condition is converted to
// UTF-8, since the notes are UTF-8, so "x>1" gives "when x>1".
std::string Shown(const std::string& condition) {
    return condition.empty() ? std::string("always") : "when " + shared::QuestTextToUtf8(condition);
}

std::string WhereAndWhen(const QuestText& text) {
    const std::string location = "location " + std::to_string(text.location);
    // The switch covers every kind; the empty return after it is reached only for a value outside
    // the enum.
    switch (text.kind) {
        case TextKind::Name:
            return "The quest's name, in the main menu and the character window.";
        case TextKind::Author:
            return "The author's name, in the main menu.";
        case TextKind::About:
            return "The About box's text, on one line.";
        case TextKind::Title:
            return "The title of " + location +
                   ": the play window's caption, and the backpack's name for it as an item.";
        case TextKind::Action:
            return "Action " + std::to_string(text.number) + " of " + location + ", offered " +
                   Shown(text.condition) + ".";
        case TextKind::Text:
            return "Text " + std::to_string(text.number) + " of " + location + ", shown " +
                   Shown(text.condition) + ".";
        case TextKind::Message:
            // Step 2 of action 3 of location 5, offered always, with a conditional step c, reads
            // "A message box at step 2 of action 3 of location 5 (offered always), shown only when
            // c."
            return "A message box at step " + std::to_string(text.step) + " of action " +
                   std::to_string(text.number) + " of " + location + " (offered " +
                   Shown(text.condition) + ")" +
                   (text.conditional_step ? ", shown only " + Shown(text.step_condition) : "") +
                   ".";
    }
    return {};
}

std::string MarkerNotes(const QuestText& text) {
    std::string notes;
    if (text.kind == TextKind::Text) {
        // A lone "/" is tested before FinalMarker, because it also ends in '/' and would otherwise
        // get the line-break note.
        if (text.source == "/")
            notes += "\nOnly \"/\": an empty line. Keep it as it is.";
        else if (FinalMarker(text.kind, text.source) == '/')
            notes += "\nThe final \"/\" is a line break, not shown: keep it at the very end.";
        else if (FinalMarker(text.kind, text.source) == '@')
            notes +=
                "\nThe final \"@\" is not shown: the player dies after this text. "
                "Keep it at the very end.";
        else
            notes +=
                "\nThis text ends without a marker: do not end the translation with "
                "\"/\" or \"@\".";
    }
    if (text.kind == TextKind::Action)
        notes +=
            "\nPlayers choose an action by its text: keep this location's actions "
            "different from one another.";
    if (text.kind == TextKind::Message && text.conditional_step)
        notes += "\nColons are not shown in this message (it is a conditional step).";
    // Each note begins with a newline, so after the where-and-when sentence there is one sentence
    // per line; this last note is added for every kind.
    notes += "\nOne line: a line break cannot be written in a quest text.";
    return notes;
}

}  // namespace

// Only the last byte counts: "Hello/" gives '/', "Hello" gives 0, and "/" alone gives '/'.
char FinalMarker(TextKind kind, std::string_view text) {
    if (kind != TextKind::Text || text.empty())
        return 0;
    const char last = text.back();
    return last == '/' || last == '@' ? last : 0;
}

std::string TranslatorNotes(const QuestText& text) {
    return WhereAndWhen(text) + MarkerNotes(text);
}

}  // namespace morvane::translation
