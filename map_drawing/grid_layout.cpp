#include "map_drawing/grid_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace morvane::map_drawing {

namespace {

std::string NodeKey(std::int16_t number, const std::string& key) {
    return key.empty() ? std::to_string(number) : key;
}

// The places and exits of the map as the compass placement takes them
// (every node but the item pages, every exit between two of them), and
// which places each place is joined to by any edge, steps included.
struct PlacementInput {
    std::vector<std::size_t> node_of_place;
    std::vector<std::size_t> place_of_node;  // none: an item page
    std::vector<PlacementExit> exits;
    std::vector<std::size_t> edge_of_exit;
    std::vector<std::vector<std::size_t>> joined;  // by place
};

PlacementInput InputOf(const QuestMap& map) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    PlacementInput input;
    input.place_of_node.assign(map.nodes.size(), kNone);
    std::unordered_map<std::string, std::size_t> place_of;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        const MapNode& node = map.nodes[i];
        if (node.item)
            continue;
        place_of.emplace(NodeKey(node.number, node.key), input.node_of_place.size());
        input.place_of_node[i] = input.node_of_place.size();
        input.node_of_place.push_back(i);
    }
    input.joined.resize(input.node_of_place.size());
    for (std::size_t i = 0; i < map.edges.size(); ++i) {
        const MapEdge& edge = map.edges[i];
        const auto from = place_of.find(NodeKey(edge.from, {}));
        const auto to = place_of.find(NodeKey(edge.to, edge.to_key));
        if (from == place_of.end() || to == place_of.end())
            continue;
        input.joined[from->second].push_back(to->second);
        input.joined[to->second].push_back(from->second);
        const auto exit = ExitOfSide(edge.from_side);
        if (edge.kind == MapEdgeKind::Step || !exit)
            continue;
        input.exits.push_back({from->second, to->second, *exit});
        input.edge_of_exit.push_back(i);
    }
    return input;
}

// The cells that the compass placement left free, handed out to the places
// it left: near a joined place, or in rows of their own.
class RestPlacer {
  public:
    explicit RestPlacer(const std::vector<std::optional<GridCell>>& cells) {
        for (const auto& cell : cells) {
            if (cell)
                Take(*cell);
        }
    }

    // The free cell nearest to `wanted`, searched ring by ring.
    GridCell NearFree(GridCell wanted) {
        for (int ring = 0;; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;  // inside the ring: searched already
                    const GridCell cell{wanted.column + dx, wanted.row + dy};
                    if (Take(cell))
                        return cell;
                }
            }
        }
    }

    // The next cell of rows a hundred long that begin, at the first cell
    // asked, at the west edge of the cells taken by then and a free row
    // below them: no cell of the rows can have been taken before.
    GridCell NextInRows() {
        constexpr int kRowLength = 100;
        if (!rows_top_) {
            rows_top_ = taken_.empty() ? 0 : lowest_row_ + 2;
            rows_west_ = west_;
            next_ = 0;
        }
        const GridCell cell{rows_west_ + next_ % kRowLength, *rows_top_ + next_ / kRowLength};
        ++next_;
        Take(cell);
        return cell;
    }

    // The next cell asked of NextInRows begins rows of its own.
    void EndRows() { rows_top_.reset(); }

  private:
    bool Take(GridCell cell) {
        if (!taken_.insert(CellKey(cell)).second)
            return false;
        lowest_row_ = taken_.size() == 1 ? cell.row : std::max(lowest_row_, cell.row);
        west_ = taken_.size() == 1 ? cell.column : std::min(west_, cell.column);
        return true;
    }

    std::unordered_set<std::uint64_t> taken_;
    int lowest_row_ = 0;
    int west_ = 0;
    std::optional<int> rows_top_;
    int rows_west_ = 0;
    int next_ = 0;
};

// Each place the compass left, next to a place it is joined to that has a
// cell, in rounds, so that a chain of steps hangs together whatever the
// order of the places; the rest in rows below the map.
void PlaceTheRest(const PlacementInput& input, std::vector<std::optional<GridCell>>& placed,
                  RestPlacer& rest) {
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i])
                continue;
            for (std::size_t other : input.joined[i]) {
                if (placed[other]) {
                    placed[i] = rest.NearFree(*placed[other]);
                    again = true;
                    break;
                }
            }
        }
    }
    for (auto& cell : placed) {
        if (!cell)
            cell = rest.NextInRows();
    }
    rest.EndRows();
}

}  // namespace

GridLayout LayOutOnGrid(const QuestMap& map) {
    const PlacementInput input = InputOf(map);
    const CompassPlacement compass = PlaceByCompass(input.node_of_place.size(), input.exits);
    std::vector<std::optional<GridCell>> placed = compass.cells;
    RestPlacer rest(placed);
    PlaceTheRest(input, placed, rest);

    GridLayout layout;
    layout.cells.resize(map.nodes.size());
    for (std::size_t place = 0; place < placed.size(); ++place)
        layout.cells[input.node_of_place[place]] = *placed[place];
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        if (!map.nodes[i].item)
            continue;
        if (!layout.items_caption)
            layout.items_caption = rest.NextInRows();
        layout.cells[i] = rest.NextInRows();
    }
    layout.followed.assign(map.edges.size(), false);
    for (std::size_t exit = 0; exit < input.exits.size(); ++exit)
        layout.followed[input.edge_of_exit[exit]] = compass.followed[exit];
    return layout;
}

}  // namespace morvane::map_drawing
