// What the page's language choice calls each translation: the language's
// name in that language ("Français", "Русский"), as a reader who knows it
// looks for it.
#pragma once

#include <string>

namespace morvane::publish {

// The name of the language of the catalog `code` ("fr", "pt_BR",
// "sr@latin") in that language, capitalised for a menu, in UTF-8; `code`
// itself when the language is unknown.
std::string LanguageName(const std::string& code);

}  // namespace morvane::publish
