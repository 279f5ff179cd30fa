// What a translator must know about one quest text: where and when the
// player sees it, and what its markers do. The notes go into the template
// as comments for translators, in UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "translation/quest_texts.h"

namespace morvane::translation {

// The marker that ends a text of kind `kind`: '/' (a line break) or '@'
// (the player dies) at the very end of a location text; 0 for none and for
// every other kind, which has no markers.
char FinalMarker(TextKind kind, std::string_view text);

// The notes for the text, one sentence a line.
std::string TranslatorNotes(const QuestText& text);

}  // namespace morvane::translation
