// The texts the game shows, as the players and the quest files know them,
// and the wording of the engine's own error messages.
#pragma once

#include <string>
#include <string_view>

namespace morvane::game::texts {

// The title of every message box that names none of its own.
inline constexpr const char* kProgramTitle = "MORVANE";

inline constexpr const char* kBackpackFull = "Cannot take this item: backpack full";
inline constexpr const char* kDeathText = "You have died!!!";
inline constexpr const char* kDeathTitle = "You dead";
inline constexpr const char* kWinTitle = "U WIN THIS GAME!!!";
inline constexpr const char* kWinTextStart = "YOU WIN! You take ";
inline constexpr const char* kWinTextPoints = "points of ";
inline constexpr const char* kAboutTitle = "About";
inline constexpr const char* kCharPointsJoin = " of ";

inline constexpr const char* kFileNotExists = "Error:file not exists.";
inline constexpr const char* kErrorTitle = "Error";

inline constexpr const char* kEnterFilename = "Enter filename";
inline constexpr const char* kSavingTitle = "Saving";
inline constexpr const char* kLoadingTitle = "Loading";
inline constexpr const char* kAlreadyExists = "File already exists.overwrite";

inline constexpr const char* kNothingToUndo = "There is nothing to undo.";
inline constexpr const char* kUndoTitle = "Undo";

// A number as a message shows it: whole numbers without a fraction.
std::string ShowNumber(double value);

// "... does not fit between -32768 and 32767 ..." for `value`.
std::string DoesNotFit(double value);

// Quotes a quest text in a message.
std::string Quoted(std::string_view text);

}  // namespace morvane::game::texts
