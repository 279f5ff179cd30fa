#include "map_drawing/graphviz_map.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace morvane::map_drawing {

namespace {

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

std::string NodeName(std::int16_t number, const std::string& key) {
    return key.empty() ? "L" + std::to_string(number) : key;
}

// cgraph takes char* for names and values it copies.
void Set(void* object, const char* name, const std::string& value) {
    agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
              const_cast<char*>(""));
}

std::string Get(void* object, const char* name) {
    const char* value = agget(object, const_cast<char*>(name));
    return value ? value : "";
}

struct GraphCloser {
    void operator()(Agraph_t* graph) const { agclose(graph); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

Agnode_t* Node(Agraph_t* graph, std::int16_t number, const std::string& key = {}) {
    return agnode(graph, const_cast<char*>(NodeName(number, key).c_str()), 1);
}

std::string NodeLabel(const MapNode& node, bool numbered) {
    if (node.missing)
        return std::to_string(node.number) + "\\n(no such location)";
    if (node.unexplored)
        return "?";
    const std::string title = LabelText(node.title, 24);
    return numbered ? std::to_string(node.number) + "\\n" + title : title;
}

void AddNode(Agraph_t* graph, const MapNode& node, bool numbered) {
    Agnode_t* drawn = Node(graph, node.number, node.key);
    Set(drawn, "label", NodeLabel(node, numbered));
    if (node.missing) {
        Set(drawn, "color", "red");
        Set(drawn, "fontcolor", "red");
        Set(drawn, "style", "dashed");
    } else if (node.unexplored) {
        Set(drawn, "shape", "circle");
        Set(drawn, "style", "dashed");
        Set(drawn, "color", "#808080");
        Set(drawn, "fontcolor", "#808080");
        Set(drawn, "width", "0.3");
        Set(drawn, "fixedsize", "true");
    } else if (node.current) {
        Set(drawn, "style", "filled,bold");
        Set(drawn, "fillcolor", "#ffe680");
        Set(drawn, "penwidth", "2");
    }
}

// The layout ranks every edge downwards. An exit to the north is given to
// Graphviz the other way round (and drawn with its arrow turned back), so
// that the north lies up; locations joined east to west share a rank.
Agedge_t* AddEdge(Agraph_t* graph, const MapEdge& edge) {
    // dot also draws a flat edge from left to right: a west exit is turned.
    const bool north = edge.from_side.find('n') != std::string::npos || edge.from_side == "w";
    Agnode_t* from = Node(graph, edge.from);
    Agnode_t* to = Node(graph, edge.to, edge.to_key);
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
    return drawn;
}

// Locations joined by exits due east or west, grouped (union-find), each
// group one rank, as a row of the map.
void SameRankForEastWest(Agraph_t* graph, const QuestMap& map) {
    std::map<std::string, std::string> parent;
    std::function<std::string(const std::string&)> root = [&](const std::string& n) {
        auto found = parent.emplace(n, n).first;
        if (found->second != n)
            found->second = root(found->second);
        return found->second;
    };
    for (const MapEdge& edge : map.edges) {
        if (edge.from_side == "e" || edge.from_side == "w")
            parent[root(NodeName(edge.from, {}))] = root(NodeName(edge.to, edge.to_key));
    }
    std::map<std::string, std::vector<std::string>> rows;
    for (const auto& entry : parent)
        rows[root(entry.first)].push_back(entry.first);
    for (const auto& [first, members] : rows) {
        if (members.size() < 2)
            continue;
        Agraph_t* row = agsubg(graph, const_cast<char*>(("row" + first).c_str()), 1);
        Set(row, "rank", "same");
        for (const std::string& name : members)
            agsubnode(row, agnode(graph, const_cast<char*>(name.c_str()), 1), 1);
    }
}

// The graph, and which drawn edge is which edge of the map.
struct BuiltGraph {
    Graph graph;
    std::vector<std::pair<Agedge_t*, const MapEdge*>> edges;
};

BuiltGraph MakeGraph(const QuestMap& map) {
    BuiltGraph built{Graph(agopen(const_cast<char*>("quest"), Agdirected, nullptr)), {}};
    Agraph_t* graph = built.graph.get();
    Set(graph, "rankdir", "TB");
    Set(graph, "nodesep", "0.25");
    Set(graph, "ranksep", "0.45");
    Set(graph, "fontname", "DejaVu Sans");
    agattr(graph, AGNODE, const_cast<char*>("shape"), const_cast<char*>("box"));
    agattr(graph, AGNODE, const_cast<char*>("fontname"), const_cast<char*>("DejaVu Sans"));
    agattr(graph, AGNODE, const_cast<char*>("fontsize"), const_cast<char*>("10"));
    agattr(graph, AGEDGE, const_cast<char*>("fontname"), const_cast<char*>("DejaVu Sans"));
    agattr(graph, AGEDGE, const_cast<char*>("fontsize"), const_cast<char*>("8"));
    agattr(graph, AGEDGE, const_cast<char*>("arrowsize"), const_cast<char*>("0.6"));
    for (const MapNode& node : map.nodes)
        AddNode(graph, node, map.numbered);
    for (const MapEdge& edge : map.edges)
        built.edges.emplace_back(AddEdge(graph, edge), &edge);
    SameRankForEastWest(graph, map);
    return built;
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

// The one Graphviz context of the process, made at the first map and never
// freed, and the right to use it. Graphviz's text-measuring plugin keeps the
// last font it looked up by a pointer into the context that looked it up, so
// a new context after a freed one reads freed memory: the automap lays a map
// out at every command. Graphviz keeps global state too (its error level, the
// graph library's tables), so one map is made at a time.
struct ContextUse {
    std::unique_lock<std::mutex> lock;
    GVC_t* context;
};

ContextUse UseContext() {
    static std::mutex mutex;
    std::unique_lock<std::mutex> lock(mutex);
    static GVC_t* const context = gvContext();
    return {std::move(lock), context};
}

// Lays the graph out and renders it in `format`; for "dot" this also
// writes the layout into the graph's attributes ("pos", "bb").
std::optional<std::string> Rendered(GVC_t* context, Agraph_t* graph, const char* format,
                                    std::string& error) {
    if (!context || gvLayout(context, graph, "dot") != 0) {
        error = "Graphviz could not lay the map out";
        return std::nullopt;
    }
    char* data = nullptr;
    unsigned int length = 0;
    const int status = gvRenderData(context, graph, format, &data, &length);
    std::optional<std::string> bytes;
    if (status == 0 && data)
        bytes = std::string(data, length);
    else
        error = std::string("Graphviz could not draw ") + format;
    gvFreeRenderData(data);
    return bytes;
}

// "x,y" in Graphviz's upward units, turned downwards within `height`.
std::optional<std::pair<double, double>> Point(const std::string& text, double height) {
    double x = 0, y = 0;
    if (std::sscanf(text.c_str(), "%lf,%lf", &x, &y) != 2)
        return std::nullopt;
    return std::make_pair(x, height - y);
}

// An edge's "pos": "e,X,Y" and "s,X,Y" for its arrowheads, then the spline.
LaidOutEdge EdgeShape(const std::string& pos, double height) {
    LaidOutEdge shape;
    std::istringstream words(pos);
    for (std::string word; words >> word;) {
        if (word.rfind("e,", 0) == 0)
            shape.arrow_at_head = Point(word.substr(2), height);
        else if (word.rfind("s,", 0) == 0)
            shape.arrow_at_tail = Point(word.substr(2), height);
        else if (const auto point = Point(word, height))
            shape.points.push_back(*point);
    }
    return shape;
}

}  // namespace

std::optional<std::string> DrawMap(const QuestMap& map, const std::string& format,
                                   std::string& error) {
    const ContextUse use = UseContext();
    agseterr(AGMAX);  // errors come back as results, not as printed lines
    const BuiltGraph built = MakeGraph(map);
    if (format == "dot") {
        auto text = DotText(built.graph.get());
        if (!text)
            error = "Graphviz could not write the graph text";
        return text;
    }
    auto bytes = Rendered(use.context, built.graph.get(), format.c_str(), error);
    if (use.context)
        gvFreeLayout(use.context, built.graph.get());
    return bytes;
}

std::optional<MapLayout> LayOutMap(const QuestMap& map, std::string& error) {
    const ContextUse use = UseContext();
    agseterr(AGMAX);
    const BuiltGraph built = MakeGraph(map);
    Agraph_t* graph = built.graph.get();
    if (!Rendered(use.context, graph, "dot", error)) {
        if (use.context)
            gvFreeLayout(use.context, graph);
        return std::nullopt;
    }
    MapLayout layout;
    double left = 0, bottom = 0;
    std::sscanf(Get(graph, "bb").c_str(), "%lf,%lf,%lf,%lf", &left, &bottom, &layout.width,
                &layout.height);
    for (const MapNode& node : map.nodes) {
        Agnode_t* drawn = Node(graph, node.number, node.key);
        const auto centre = Point(Get(drawn, "pos"), layout.height);
        if (!centre)
            continue;
        LaidOutNode laid{&node,
                         NodeLabel(node, map.numbered),
                         centre->first,
                         centre->second,
                         std::atof(Get(drawn, "width").c_str()) * 72,
                         std::atof(Get(drawn, "height").c_str()) * 72};
        // Graphviz's line break in a label is "\n" written out.
        for (std::size_t at = laid.label.find("\\n"); at != std::string::npos;
             at = laid.label.find("\\n", at + 1))
            laid.label.replace(at, 2, "\n");
        layout.nodes.push_back(std::move(laid));
    }
    for (const auto& [drawn, edge] : built.edges) {
        LaidOutEdge shape = EdgeShape(Get(drawn, "pos"), layout.height);
        shape.edge = edge;
        layout.edges.push_back(std::move(shape));
    }
    gvFreeLayout(use.context, graph);
    return layout;
}

}  // namespace morvane::map_drawing
