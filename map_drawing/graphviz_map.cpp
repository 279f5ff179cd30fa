#include "map_drawing/graphviz_map.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>

#include "map_drawing/compass_pins.h"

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
    } else if (node.item) {
        Set(drawn, "shape", "note");
        Set(drawn, "color", "#806040");
    } else if (node.current) {
        Set(drawn, "style", "filled,bold");
        Set(drawn, "fillcolor", "#ffe680");
        Set(drawn, "penwidth", "2");
    }
}

// An edge leaves its place on the side its exit is written on. Where the
// grid could not show an exit on its side, it is drawn all the same, from
// that side, wherever Graphviz routes it.
Agedge_t* AddEdge(Agraph_t* graph, const MapEdge& edge) {
    Agnode_t* from = Node(graph, edge.from);
    Agnode_t* to = Node(graph, edge.to, edge.to_key);
    Agedge_t* drawn = agedge(graph, from, to, nullptr, 1);
    Set(drawn, "xlabel", edge.label);
    if (!edge.from_side.empty()) {
        Set(drawn, "tailport", edge.from_side);
        Set(drawn, "headport", edge.to_side);
    }
    const bool open_end = !edge.to_key.empty();
    switch (edge.kind) {
        case MapEdgeKind::TwoWay:
            Set(drawn, "dir", "none");
            break;
        case MapEdgeKind::OneWay:
            if (open_end) {
                // Where an exit leads is not known yet: dashed and grey, as
                // the map window draws it.
                Set(drawn, "style", "dashed");
                Set(drawn, "color", "#808080");
            } else {
                Set(drawn, "color", "#1f5fbf");
                Set(drawn, "fontcolor", "#1f5fbf");
            }
            break;
        case MapEdgeKind::Step:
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

// How a layout reads "pos": neato in inches, its "nop" layout (positions
// kept as given) in points.
enum class PinUnit { Inches, Points };

std::string PinText(std::pair<double, double> at, PinUnit unit) {
    const double scale = unit == PinUnit::Points ? 72 : 1;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f!", at.first * scale, at.second * scale);
    return text;
}

// Pins every node to its cell of the grid.
void ApplyPins(Agraph_t* graph, const QuestMap& map, const CompassPins& pins, PinUnit unit) {
    for (std::size_t i = 0; i < map.nodes.size(); ++i)
        Set(Node(graph, map.nodes[i].number, map.nodes[i].key), "pos", PinText(pins.at[i], unit));
    if (pins.items_caption_at) {
        // Not a node of the map: a name no location can have.
        Agnode_t* caption = agnode(graph, const_cast<char*>("item pages"), 1);
        Set(caption, "shape", "plaintext");
        Set(caption, "label", "Item pages:");
        Set(caption, "fontcolor", "#806040");
        Set(caption, "pos", PinText(*pins.items_caption_at, unit));
    }
}

// Routing edges round the boxes takes time that grows much faster than the
// map: larger maps get straight lines, which the grid mostly draws anyway.
constexpr std::size_t kMostNodesForRouting = 30;

// The graph, and which drawn edge is which edge of the map.
struct BuiltGraph {
    Graph graph;
    std::vector<std::pair<Agedge_t*, const MapEdge*>> edges;
};

BuiltGraph MakeGraph(const QuestMap& map) {
    BuiltGraph built{Graph(agopen(const_cast<char*>("quest"), Agdirected, nullptr)), {}};
    Agraph_t* graph = built.graph.get();
    // Splines that go round the boxes. Every box is pinned to a cell of
    // its own before the last layout (LaidOut), so overlaps are not looked
    // for: Graphviz's removal of them would scale the grid.
    Set(graph, "splines", map.nodes.size() > kMostNodesForRouting ? "line" : "true");
    Set(graph, "overlap", "true");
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

// Frees a layout made by Graphviz's "nop" layout. Its clean-up (Graphviz
// 2.42) leaves behind the node list that the layout made of the graph
// (neato's node list), a leak at every map; it is freed here, before the
// layout's own clean-up, while the graph still holds the layout's record.
void FreeNopLayout(GVC_t* context, Agraph_t* graph) {
    if (aggetrec(graph, const_cast<char*>("Agraphinfo_t"), 0)) {
        std::free(GD_neato_nlist(graph));
        GD_neato_nlist(graph) = nullptr;
    }
    gvFreeLayout(context, graph);
}

// Lays the graph out: every node is pinned to its cell of the grid layout,
// the one every map shares, and Graphviz routes the edges between the
// pinned boxes (its "nop" layout keeps every position as given).
bool LaidOut(GVC_t* context, Agraph_t* graph, const QuestMap& map, std::string& error) {
    error = "Graphviz could not lay the map out";
    if (!context)
        return false;
    ApplyPins(graph, map, PinByCompass(map), PinUnit::Points);
    if (gvLayout(context, graph, "nop") != 0)
        return false;
    error.clear();
    return true;
}

// Lays the graph out and renders it in `format`; for "dot" this also
// writes the layout into the graph's attributes ("pos", "bb").
std::optional<std::string> Rendered(GVC_t* context, Agraph_t* graph, const QuestMap& map,
                                    const char* format, std::string& error) {
    if (!LaidOut(context, graph, map, error))
        return std::nullopt;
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
        ApplyPins(built.graph.get(), map, PinByCompass(map), PinUnit::Inches);
        auto text = DotText(built.graph.get());
        if (!text)
            error = "Graphviz could not write the graph text";
        return text;
    }
    auto bytes = Rendered(use.context, built.graph.get(), map, format.c_str(), error);
    if (use.context)
        FreeNopLayout(use.context, built.graph.get());
    return bytes;
}

std::optional<MapLayout> LayOutMap(const QuestMap& map, std::string& error) {
    const ContextUse use = UseContext();
    agseterr(AGMAX);
    const BuiltGraph built = MakeGraph(map);
    Agraph_t* graph = built.graph.get();
    if (!Rendered(use.context, graph, map, "dot", error)) {
        if (use.context)
            FreeNopLayout(use.context, graph);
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
    FreeNopLayout(use.context, graph);
    return layout;
}

}  // namespace morvane::map_drawing
