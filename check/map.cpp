// morvane-check map: the quest's map, laid out and drawn by Graphviz.
#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "map_drawing/quest_map.h"
#include "shared/atomic_file.h"

namespace morvane::check {

using map_drawing::BuildQuestMap;
using map_drawing::DrawQuestMap;
using map_drawing::QuestMap;
using quest::Quest;
using quest::ReadQuest;

namespace {

// Shown after a bad command line below, and given to the line parser together with the command's
// name and its one option.
constexpr const char* kMapUsage =
    "usage: morvane-check map QUEST_DIR MAIN_FILE -o|--output FILE.svg|FILE.dot|FILE.png\n"
    "Draws the quest's map: a box per location, placed where its exits point (west\n"
    "left of east, north up), an arrow per open exit leaving on its compass side.\n"
    "Two-way exits are plain lines, one-way exits blue arrows, \"L\" steps dashed grey\n"
    "arrows; exits to missing locations and those locations red. Item pages (taken\n"
    "by a \"*N\" step) stand in a row of their own, without their exits.\n";

// The text after the last dot, or empty when there is none: "out.svg" gives "svg", and
// "maps/a.b/out" gives "b/out", because a dot in a folder name counts too.
std::string Extension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

}  // namespace

// "map QUEST_DIR MAIN_FILE -o FILE.svg", "... -o FILE.png", "... -o FILE.dot"
int RunMap(const Args& args, std::ostream& out, std::ostream& err) {
    // Passed by reference so that, when the parser gives back no line, the status it chose is the
    // one returned.
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"map", kMapUsage, {{"output", 'o', true}}}, out,
                                          err, usage_status);
    if (!line)
        return usage_status;
    const std::vector<std::string>& operands = line->operands;
    const std::string output = line->Value("output").value_or("");
    // The format comes only from the extension, so "map.SVG" gives "SVG" and is refused below, as
    // is a missing -o, whose empty value has no dot.
    const std::string format = Extension(output);
    if (operands.size() != 2 || (format != "svg" && format != "png" && format != "dot")) {
        err << "morvane-check map: give the quest folder, the main file and -o FILE.svg, "
               "FILE.png or FILE.dot\n"
            << kMapUsage;
        return kExitUsage;
    }
    // Only an unreadable main file stops the map; resource files that cannot be read still leave a
    // quest to draw.
    const Quest quest = ReadQuest(operands[0], operands[1]);
    if (!quest.main.readable) {
        err << "morvane-check map: cannot read the main file " << operands[1] << "\n";
        return kExitUsage;
    }
    const QuestMap map = BuildQuestMap(quest);
    std::string error;
    const auto bytes = DrawQuestMap(map, format, error);
    // A Graphviz failure and a failed write end with the findings status, not the usage status.
    if (!bytes) {
        err << "morvane-check map: " << error << "\n";
        return kExitFindings;
    }
    // Written atomically, so a failed write does not leave a half-written map at the output path.
    const shared::WriteResult written = shared::WriteFileAtomically(output, *bytes);
    if (!written.ok) {
        err << "morvane-check map: " << written.error << "\n";
        return kExitFindings;
    }
    // The summary goes to err, so out stays empty; the node count includes the locations added as
    // missing.
    err << output << ": " << map.nodes.size() << " locations, " << map.edges.size()
        << " connections\n";
    return kExitClean;
}

}  // namespace morvane::check
