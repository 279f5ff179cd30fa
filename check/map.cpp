// morvane-check map: the quest's map, laid out and drawn by Graphviz.
#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "check/map_graph.h"
#include "check/subcommand_line.h"
#include "check/subcommands.h"
#include "shared/atomic_file.h"

namespace morvane::check {

namespace {

constexpr const char* kMapUsage =
    "usage: morvane-check map QUEST_DIR MAIN_FILE -o|--output FILE.svg|FILE.dot|FILE.png\n"
    "Draws the quest's map: a box per location, an arrow per open exit leaving on its\n"
    "compass side. Two-way exits are plain lines, one-way exits blue arrows, \"L\"\n"
    "steps dashed grey arrows; exits to missing locations and those locations red.\n";

// Graphviz reads labels as UTF-8 with its own escapes; quest bytes in an
// 8-bit code page are taken as Latin-1 so that every byte stays drawable.
std::string LabelText(const std::string& bytes, std::size_t limit) {
    std::string text;
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size() && count < limit; ++i, ++count) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\')
            text += "\\\\";
        else if (c < 0x20)
            text += ' ';
        else if (c < 0x80)
            text += static_cast<char>(c);
        else {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (count == limit && bytes.size() > limit)
        text += "...";
    return text;
}

std::string NodeName(std::int16_t number) {
    return "L" + std::to_string(number);
}

// cgraph takes char* for names and values it copies.
void Set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
              const_cast<char*>(""));
}

struct GraphCloser {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

Agnode_t* Node(Agraph_t* graph, std::int16_t number) {
    return agnode(graph, const_cast<char*>(NodeName(number).c_str()), 1);
}

void AddNode(Agraph_t* graph, const MapNode& node) {
    Agnode_t* drawn = Node(graph, node.number);
    if (node.missing) {
        Set(drawn, "label", std::to_string(node.number) + "\\n(no such location)");
        Set(drawn, "color", "red");
        Set(drawn, "fontcolor", "red");
        Set(drawn, "style", "dashed");
        return;
    }
    Set(drawn, "label", std::to_string(node.number) + "\\n" + LabelText(node.title, 24));
}

// The layout ranks every edge downwards. An exit to the north is given to
// Graphviz the other way round (and drawn with its arrow turned back), so
// that the north lies up; locations joined east to west share a rank.
void AddEdge(Agraph_t* graph, const MapEdge& edge) {
    // dot also draws a flat edge from left to right: a west exit is turned.
    const bool north = edge.from_side.find('n') != std::string::npos || edge.from_side == "w";
    Agnode_t* from = Node(graph, edge.from);
    Agnode_t* to = Node(graph, edge.to);
    Agedge_t* drawn =
        north ? agedge(graph, to, from, nullptr, 1) : agedge(graph, from, to, nullptr, 1);
    // An outside label: dot crashes on labelled flat edges with ports.
    Set(drawn, "xlabel", edge.label);
    // Locations in one row meet side to side anyway; dot draws a stray
    // arrowhead on flat edges with ports.
    const bool flat = edge.from_side == "e" || edge.from_side == "w";
    if (!edge.from_side.empty() && !flat) {
        Set(drawn, "tailport", north ? edge.to_side : edge.from_side);
        Set(drawn, "headport", north ? edge.from_side : edge.to_side);
    }
    if (north && edge.kind != MapEdgeKind::TwoWay)
        Set(drawn, "dir", "back");
    switch (edge.kind) {
        case MapEdgeKind::TwoWay:
            // Flat edges ignore "dir": no arrow at either end, said plainly.
            Set(drawn, "dir", "none");
            Set(drawn, "arrowhead", "none");
            Set(drawn, "arrowtail", "none");
            break;
        case MapEdgeKind::OneWay:
            Set(drawn, "color", "#1f5fbf");
            Set(drawn, "fontcolor", "#1f5fbf");
            break;
        case MapEdgeKind::Step:
            // A step may jump anywhere: the compass alone places locations.
            Set(drawn, "constraint", "false");
            Set(drawn, "style", "dashed");
            Set(drawn, "color", "#808080");
            Set(drawn, "fontcolor", "#808080");
            break;
    }
    if (edge.to_missing) {
        Set(drawn, "color", "red");
        Set(drawn, "fontcolor", "red");
    }
}

// Locations joined by exits due east or west, grouped (union-find), each
// group one rank, as a row of the map.
void SameRankForEastWest(Agraph_t* graph, const QuestMap& map) {
    std::map<std::int16_t, std::int16_t> parent;
    std::function<std::int16_t(std::int16_t)> root = [&](std::int16_t n) {
        auto found = parent.emplace(n, n).first;
        if (found->second != n)
            found->second = root(found->second);
        return found->second;
    };
    for (const MapEdge& edge : map.edges) {
        if (edge.from_side == "e" || edge.from_side == "w")
            parent[root(edge.from)] = root(edge.to);
    }
    std::map<std::int16_t, std::vector<std::int16_t>> rows;
    for (const auto& entry : parent)
        rows[root(entry.first)].push_back(entry.first);
    for (const auto& [first, members] : rows) {
        if (members.size() < 2)
            continue;
        Agraph_t* row =
            agsubg(graph, const_cast<char*>(("row" + std::to_string(first)).c_str()), 1);
        Set(row, "rank", "same");
        for (const std::int16_t number : members)
            agsubnode(row, Node(graph, number), 1);
    }
}

Graph MakeGraph(const QuestMap& map) {
    Graph graph(agopen(const_cast<char*>("quest"), Agdirected, nullptr));
    Set(graph.get(), "rankdir", "TB");
    Set(graph.get(), "nodesep", "0.25");
    Set(graph.get(), "ranksep", "0.45");
    Set(graph.get(), "fontname", "DejaVu Sans");
    agattr(graph.get(), AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
    agattr(graph.get(), AGNODE, const_cast<char*>("fontname"), const_cast<char*>("DejaVu Sans"));
    agattr(graph.get(), AGNODE, const_cast<char*>("fontsize"), const_cast<char*>("10"));
    agattr(graph.get(), AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("DejaVu Sans"));
    agattr(graph.get(), AGEDGE, const_cast<char*>("fontsize"), const_cast<char*>("8"));
    agattr(graph.get(), AGEDGE, const_cast<char*>("arrowsize"), const_cast<char*>("0.6"));
    for (const MapNode& node : map.nodes)
        AddNode(graph.get(), node);
    for (const MapEdge& edge : map.edges)
        AddEdge(graph.get(), edge);
    SameRankForEastWest(graph.get(), map);
    return graph;
}

// The graph text, without layout.
std::optional<std::string> DotText(Agraph_t* graph) {
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return std::nullopt;
    const bool written = agwrite(graph, stream) == 0;
    std::fclose(stream);
    std::string text = written ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!written)
        return std::nullopt;
    return text;
}

std::optional<std::string> Rendered(Agraph_t* graph, const char* format, std::string& error) {
    std::unique_ptr<GVC_t, int (*)(GVC_t*)> context(gvContext(), gvFreeContext);
    if (!context || gvLayout(context.get(), graph, "dot") != 0) {
        error = "Graphviz could not lay the map out";
        return std::nullopt;
    }
    char* data = nullptr;
    unsigned int length = 0;
    const int status = gvRenderData(context.get(), graph, format, &data, &length);
    std::optional<std::string> bytes;
    if (status == 0 && data)
        bytes = std::string(data, length);
    else
        error = std::string("Graphviz could not draw ") + format;
    gvFreeRenderData(data);
    gvFreeLayout(context.get(), graph);
    return bytes;
}

std::string Extension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

}  // namespace

std::optional<std::string> DrawQuestMap(const QuestMap& map, const std::string& format,
                                        std::string& error) {
    agseterr(AGMAX);  // errors come back as results, not as printed lines
    const Graph graph = MakeGraph(map);
    if (format == "dot") {
        auto text = DotText(graph.get());
        if (!text)
            error = "Graphviz could not write the graph text";
        return text;
    }
    return Rendered(graph.get(), format.c_str(), error);
}

// "map QUEST_DIR MAIN_FILE -o FILE.svg", "... -o FILE.png", "... -o FILE.dot"
int RunMap(const Args& args, std::ostream& out, std::ostream& err) {
    int usage_status = kExitClean;
    const auto line = ParseSubcommandLine(args, {"map", kMapUsage, {{"output", 'o', true}}}, out,
                                          err, usage_status);
    if (!line)
        return usage_status;
    const std::vector<std::string>& operands = line->operands;
    const std::string output = line->Value("output").value_or("");
    const std::string format = Extension(output);
    if (operands.size() != 2 || (format != "svg" && format != "png" && format != "dot")) {
        err << "morvane-check map: give the quest folder, the main file and -o FILE.svg, "
               "FILE.png or FILE.dot\n"
            << kMapUsage;
        return kExitUsage;
    }
    const Quest quest = ReadQuest(operands[0], operands[1]);
    if (!quest.main.readable) {
        err << "morvane-check map: cannot read the main file " << operands[1] << "\n";
        return kExitUsage;
    }
    const QuestMap map = BuildQuestMap(quest);
    std::string error;
    const auto bytes = DrawQuestMap(map, format, error);
    if (!bytes) {
        err << "morvane-check map: " << error << "\n";
        return kExitFindings;
    }
    const shared::WriteResult written = shared::WriteFileAtomically(output, *bytes);
    if (!written.ok) {
        err << "morvane-check map: " << written.error << "\n";
        return kExitFindings;
    }
    err << output << ": " << map.nodes.size() << " locations, " << map.edges.size()
        << " connections\n";
    return kExitClean;
}

}  // namespace morvane::check
