// The saved-game reader on any bytes: the streaming reader and the
// whole-text reader must agree, and what is read is written back the same.
// A save may end before its last variables (they were added to the quest
// since), so it may give fewer values than the quest has variables, never more.
//
// Input: two bytes giving the backpack slots and the variables, then the
// saved game.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/saved_game_file.h"

using morvane::game::ParseSavedGame;
using morvane::game::ReadSavedGame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t slots = data[0] % 40;
    const std::size_t vars = data[1] % 40;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    const auto whole = ParseSavedGame(bytes, slots, vars, "f.sav");
    std::istringstream in(bytes);
    const auto streamed = ReadSavedGame(in, slots, vars, "f.sav");
    if (whole.error != streamed.error || whole.saved.has_value() != streamed.saved.has_value())
        __builtin_trap();
    if (!whole.saved)
        return 0;
    const auto& a = *whole.saved;
    const auto& b = *streamed.saved;
    if (a.CurLoc != b.CurLoc || a.PrevLoc != b.PrevLoc || a.Backpack != b.Backpack ||
        a.Values != b.Values || a.Backpack.size() != slots || a.Values.size() > vars)
        __builtin_trap();
    // Written and read again, the same numbers come back.
    const auto again = ParseSavedGame(FormatSavedGame(a), slots, vars, "f.sav");
    if (!again.saved || again.saved->CurLoc != a.CurLoc || again.saved->PrevLoc != a.PrevLoc ||
        again.saved->Backpack != a.Backpack || again.saved->Values != a.Values)
        __builtin_trap();
    return 0;
}
