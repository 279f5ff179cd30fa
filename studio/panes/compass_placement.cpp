#include "studio/panes/compass_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "shared/quest_keys.h"

namespace morvane::studio::panes {

namespace {

constexpr GridCell kSteps[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                {0, 1},  {1, 1},   {1, 0},  {1, -1}};

// The exit (0 to 7) of a side named as the map names it ("n", "nw", ...).
int ExitOfSide(const std::string& side) {
    for (int exit = 0; exit < 8; ++exit) {
        if (map_drawing::ExitSide(exit) == side)
            return exit;
    }
    return -1;
}

std::int64_t Key(GridCell cell) {
    return (static_cast<std::int64_t>(cell.x) << 32) ^ static_cast<std::uint32_t>(cell.y);
}

struct Link {
    std::size_t to;
    int exit;  // the direction from here to `to`, or -1 for a step
};

class Placer {
  public:
    explicit Placer(const map_drawing::QuestMap& map) : map_(map), cells_(map.nodes.size()) {
        std::unordered_map<std::int16_t, std::size_t> index;
        for (std::size_t i = 0; i < map.nodes.size(); ++i) {
            if (map.nodes[i].key.empty())
                index.emplace(map.nodes[i].number, i);
        }
        links_.resize(map.nodes.size());
        for (const auto& edge : map.edges) {
            const auto from = index.find(edge.from);
            const auto to = index.find(edge.to);
            if (from == index.end() || to == index.end() || from->second == to->second)
                continue;
            const int exit = ExitOfSide(edge.from_side);
            links_[from->second].push_back({to->second, exit});
            links_[to->second].push_back(
                {from->second, exit < 0 ? -1 : map_drawing::OppositeExit(exit)});
        }
    }

    std::vector<GridCell> Place() {
        std::vector<std::size_t> order(map_.nodes.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return map_.nodes[a].number < map_.nodes[b].number;
        });
        std::vector<bool> placed(order.size(), false);
        int next_x = 0;
        for (std::size_t first : order) {
            if (placed[first])
                continue;
            // A new group starts east of everything placed so far.
            int max_x = PlaceGroup(first, {next_x, 0}, placed);
            next_x = max_x + 2;
        }
        return cells_;
    }

  private:
    // Places the group of `first` breadth-first; returns its easternmost x.
    int PlaceGroup(std::size_t first, GridCell at, std::vector<bool>& placed) {
        int min_x = at.x;
        std::deque<std::size_t> queue;
        Take(first, at, placed);
        queue.push_back(first);
        std::vector<std::size_t> members{first};
        while (!queue.empty()) {
            const std::size_t node = queue.front();
            queue.pop_front();
            for (const Link& link : links_[node]) {
                if (placed[link.to])
                    continue;
                const GridCell step = link.exit < 0 ? GridCell{1, 1} : kSteps[link.exit];
                const GridCell wanted{cells_[node].x + step.x, cells_[node].y + step.y};
                Take(link.to, NearestFree(wanted), placed);
                min_x = std::min(min_x, cells_[link.to].x);
                members.push_back(link.to);
                queue.push_back(link.to);
            }
        }
        // The group is moved east so that it starts at `at`, clear of the
        // groups before it.
        const int shift = at.x - min_x;
        int max_x = at.x;
        if (shift != 0) {
            for (std::size_t node : members)
                taken_.erase(Key(cells_[node]));
            for (std::size_t node : members) {
                cells_[node].x += shift;
                taken_.insert(Key(cells_[node]));
            }
        }
        for (std::size_t node : members)
            max_x = std::max(max_x, cells_[node].x);
        return max_x;
    }

    void Take(std::size_t node, GridCell cell, std::vector<bool>& placed) {
        cells_[node] = cell;
        placed[node] = true;
        taken_.insert(Key(cell));
    }

    // The free cell nearest to `wanted`, searched ring by ring.
    GridCell NearestFree(GridCell wanted) const {
        if (!taken_.count(Key(wanted)))
            return wanted;
        for (int ring = 1;; ++ring) {
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring)
                        continue;
                    const GridCell cell{wanted.x + dx, wanted.y + dy};
                    if (!taken_.count(Key(cell)))
                        return cell;
                }
            }
        }
    }

    const map_drawing::QuestMap& map_;
    std::vector<GridCell> cells_;
    std::vector<std::vector<Link>> links_;
    std::unordered_set<std::int64_t> taken_;
};

}  // namespace

std::vector<GridCell> PlaceByCompass(const map_drawing::QuestMap& map) {
    return Placer(map).Place();
}

GridCell CompassStep(int exit) {
    return kSteps[exit];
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
