/*
 * Builds the preset main file from thirteen fixed lines, each followed by kLineBreak, so the text
 * also ends with a line break.
 */
#include "shared/preset.h"

namespace morvane::shared {

std::string PresetText() {
    static const char* const kLines[] = {
        "<HEADER>", "Name=",      "Author=", "BPSlots=",    "VarShowed=", "VarPt=", "MaxPt=",
        "About=",   "<RESFILES>", "Num=",    "<VARIABLES>", "Num=",       "<END>",
    };
    std::string text;
    for (const char* line : kLines) {
        text += line;
        text += kLineBreak;
    }
    return text;
}

}  // namespace morvane::shared
