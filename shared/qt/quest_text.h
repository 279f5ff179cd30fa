// Quest texts are bytes. For display they become QStrings: bytes that are
// valid UTF-8 are read as UTF-8, any other text in a legacy 8-bit code page,
// Windows-1251 unless the environment variable MORVANE_CODEPAGE names
// another (the rule of shared/text_encoding.h, which the terminal uses too).
// Matching and comparing always happen on the original bytes.
#pragma once

#include <QString>
#include <string>

namespace morvane::shared::qt {

QString QuestToQString(const std::string& bytes);

// Text typed by the user, as bytes for a quest file: UTF-8, or the code page
// that MORVANE_CODEPAGE names when it is set (characters that the code page
// lacks keep their UTF-8 form rather than being lost).
std::string QStringToQuest(const QString& text);

// A file name typed into a box, as the file system spells it (not in the
// quest's code page).
std::string FileNameBytes(const QString& name);

}  // namespace morvane::shared::qt
