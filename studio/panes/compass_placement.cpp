#include "studio/panes/compass_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace morvane::studio::panes {

namespace {

// The places the compass placement left out, put where they can be seen.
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
                        continue;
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
        if (!taken_.insert(map_drawing::CellKey(cell)).second)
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

}  // namespace

int ExitOfSide(const std::string& side) {
    for (int exit = 0; exit < 8; ++exit) {
        if (map_drawing::ExitSide(exit) == side)
            return exit;
    }
    return -1;
}

std::vector<GridCell> PlaceByCompass(const map_drawing::QuestMap& map) {
    std::unordered_map<std::int16_t, std::size_t> index;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        if (map.nodes[i].key.empty() && !map.nodes[i].item)
            index.emplace(map.nodes[i].number, i);
    }
    std::vector<map_drawing::CompassExit> exits;
    std::vector<std::vector<std::size_t>> joined(map.nodes.size());
    for (const auto& edge : map.edges) {
        const auto from = index.find(edge.from);
        const auto to = index.find(edge.to);
        if (from == index.end() || to == index.end())
            continue;
        joined[from->second].push_back(to->second);
        joined[to->second].push_back(from->second);
        const int direction = ExitOfSide(edge.from_side);
        if (direction >= 0)
            exits.push_back({from->second, to->second, direction});
    }
    auto placed = map_drawing::PlaceByCompass(map.nodes.size(), exits).cells;
    RestPlacer rest(placed);
    // Each left-out place next to a place it is joined to that has a cell,
    // in rounds, so that a chain of steps hangs together whatever the order
    // of the places.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (placed[i])
                continue;
            for (std::size_t other : joined[i]) {
                if (placed[other]) {
                    placed[i] = rest.NearFree(*placed[other]);
                    again = true;
                    break;
                }
            }
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i] && !map.nodes[i].item)
            placed[i] = rest.NextInRows();
    }
    rest.EndRows();
    bool captioned = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!map.nodes[i].item)
            continue;
        if (!captioned)
            rest.NextInRows();  // the caption's cell
        captioned = true;
        placed[i] = rest.NextInRows();
    }
    std::vector<GridCell> cells;
    cells.reserve(placed.size());
    for (const auto& cell : placed)
        cells.push_back(*cell);
    return cells;
}

int NearestDirection(double dx, double dy) {
    if (dx == 0 && dy == 0)
        return 0;
    // The angle counter-clockwise from north (y grows south), in eighths:
    // N 0, NW 1, W 2, ... as the exit keys go.
    const double angle = std::atan2(-dx, -dy);
    const int eighth = static_cast<int>(std::lround(angle / (M_PI / 4)));
    return (eighth + 8) % 8;
}

}  // namespace morvane::studio::panes
