// The vocabulary of quest files: section headers, keys, and the builders of
// numbered headers and keys. Numbers in them use NumberForm, so location 5
// has the header "<LOC_ 5>" and variable 12 the name key "Var 12A".
#pragma once

#include <string>
#include <string_view>

namespace morvane::shared::keys {

// Sections of the main file.
inline constexpr std::string_view kHeader = "<HEADER>";
inline constexpr std::string_view kResFiles = "<RESFILES>";
inline constexpr std::string_view kVariables = "<VARIABLES>";
inline constexpr std::string_view kEnd = "<END>";

// Keys of "<HEADER>".
inline constexpr std::string_view kName = "Name";
inline constexpr std::string_view kAuthor = "Author";
inline constexpr std::string_view kBPSlots = "BPSlots";
inline constexpr std::string_view kVarShowed = "VarShowed";
inline constexpr std::string_view kVarPt = "VarPt";
inline constexpr std::string_view kMaxPt = "MaxPt";
inline constexpr std::string_view kAbout = "About";

// The count key of "<RESFILES>" and "<VARIABLES>".
inline constexpr std::string_view kNum = "Num";

// Keys of a location section.
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kActNum = "ActNum";
inline constexpr std::string_view kTextNum = "TextNum";
inline constexpr std::string_view kYslA = "YslA";
inline constexpr std::string_view kActn = "Actn_";
inline constexpr std::string_view kYsl = "Ysl";
inline constexpr std::string_view kText = "Text";

// The eight exits, in the order the location block writes them.
inline constexpr std::string_view kExitKeys[8] = {"N", "NW", "W", "SW", "S", "SE", "E", "NE"};

// The exit opposite exit `exit` (0 to 7 in kExitKeys' order): four steps
// round, so that an exit and its way back make a pair.
constexpr int OppositeExit(int exit) {
    return (exit + 4) % 8;
}

// Keys of an action section.
inline constexpr std::string_view kSteps = "Steps";
inline constexpr std::string_view kStep = "S";

// "<LOC_" number ">".
std::string LocHeader(long long location);
// "<ACT_" location "_" index ">".
std::string ActHeader(long long location, long long index);
// A key word followed by a number: ("YslA", 1) -> "YslA 1", ("Res", 10) -> "Res 10".
std::string IndexedKey(std::string_view word, long long index);
// "Res" i: the file name of resource file i.
std::string ResKey(long long index);
// "Var" i "A": the name of variable i.
std::string VarNameKey(long long index);
// "Var" i "N": the starting value of variable i.
std::string VarValueKey(long long index);

}  // namespace morvane::shared::keys
