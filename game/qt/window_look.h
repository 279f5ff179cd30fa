// Quest texts as the game's windows show them.
#pragma once

#include <QString>
#include <string>

namespace morvane::game::qt {

// A quest text as a label or list shows it: line breaks (carriage return and
// line feed) become plain line breaks.
QString ShownText(const std::string& bytes);

// A window caption from a quest text. Qt reads "[*]" in a caption as the
// place of a modified mark; it is doubled so that it shows as written.
QString ShownCaption(const std::string& bytes);

}  // namespace morvane::game::qt
