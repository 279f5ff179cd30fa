#include "map_drawing/compass_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace morvane::map_drawing {

namespace {

// How many cells along its direction a place may go when the nearer ones
// are taken: further than that it would sit among strangers, so it is left
// to Graphviz.
constexpr int kFurthestReach = 4;

// An exit seen from one of its ends: the other end, and the direction it
// lies in from here.
struct Link {
    std::size_t other = 0;
    int direction = 0;
};

// The exits of every place, both ways, in one array (offsets per place), so
// that a map of tens of thousands of places costs two allocations.
struct Links {
    std::vector<std::size_t> first;  // place i's links: [first[i], first[i + 1])
    std::vector<Link> all;
};

bool Usable(const PlacementExit& exit, std::size_t place_count) {
    return exit.from < place_count && exit.to < place_count && exit.from != exit.to &&
           exit.direction >= 0 && exit.direction < 8;
}

Links LinksOf(std::size_t place_count, const std::vector<PlacementExit>& exits) {
    Links links;
    links.first.assign(place_count + 1, 0);
    for (const PlacementExit& exit : exits) {
        if (!Usable(exit, place_count))
            continue;
        ++links.first[exit.from + 1];
        ++links.first[exit.to + 1];
    }
    for (std::size_t i = 0; i < place_count; ++i)
        links.first[i + 1] += links.first[i];
    links.all.resize(links.first[place_count]);
    std::vector<std::size_t> filled(links.first.begin(), links.first.end() - 1);
    for (const PlacementExit& exit : exits) {
        if (!Usable(exit, place_count))
            continue;
        links.all[filled[exit.from]++] = {exit.to, exit.direction};
        links.all[filled[exit.to]++] = {exit.from, (exit.direction + 4) % 8};
    }
    return links;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

bool LiesOnItsSide(GridCell from, GridCell to, int direction) {
    const GridCell step = CompassStep(direction);
    return Sign(to.column - from.column) == step.column && Sign(to.row - from.row) == step.row;
}

// One group of places, walked breadth first from `seed`.
class GroupPlacer {
  public:
    GroupPlacer(const Links& links, CompassPlacement& placement, std::vector<bool>& crowded)
        : links_(links), placement_(placement), crowded_(crowded) {}

    // Places the group of `seed`, its west edge at column `west`, its north
    // edge at row 0; returns the column after its east edge.
    int Place(std::size_t seed, int west) {
        Put(seed, {0, 0});
        for (std::size_t head = 0; head < members_.size(); ++head) {
            const std::size_t place = members_[head];
            for (std::size_t i = links_.first[place]; i < links_.first[place + 1]; ++i)
                PlaceNeighbour(*placement_.cells[place], links_.all[i]);
        }
        return Shift(west);
    }

  private:
    void Put(std::size_t place, GridCell cell) {
        placement_.cells[place] = cell;
        members_.push_back(place);
    }

    void PlaceNeighbour(GridCell from, const Link& link) {
        if (placement_.cells[link.other])
            return;
        const GridCell step = CompassStep(link.direction);
        for (int reach = 1; reach <= kFurthestReach; ++reach) {
            const GridCell cell{from.column + step.column * reach, from.row + step.row * reach};
            if (taken_.insert(CellKey(cell)).second) {
                Put(link.other, cell);
                return;
            }
        }
        crowded_[link.other] = true;
    }

    int Shift(int west) {
        int min_column = 0, max_column = 0, min_row = 0;
        for (const std::size_t place : members_) {
            const GridCell& cell = *placement_.cells[place];
            min_column = std::min(min_column, cell.column);
            max_column = std::max(max_column, cell.column);
            min_row = std::min(min_row, cell.row);
        }
        for (const std::size_t place : members_) {
            GridCell& cell = *placement_.cells[place];
            cell.column += west - min_column;
            cell.row -= min_row;
        }
        return west + (max_column - min_column) + 1;
    }

    const Links& links_;
    CompassPlacement& placement_;
    std::vector<bool>& crowded_;
    std::vector<std::size_t> members_;
    std::unordered_set<std::uint64_t> taken_{CellKey({0, 0})};
};

}  // namespace

std::uint64_t CellKey(GridCell cell) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.column)) << 32) |
           static_cast<std::uint32_t>(cell.row);
}

bool operator==(const GridCell& a, const GridCell& b) {
    return a.column == b.column && a.row == b.row;
}

GridCell CompassStep(int direction) {
    // N NW W SW S SE E NE
    static constexpr GridCell kSteps[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                           {0, 1},  {1, 1},   {1, 0},  {1, -1}};
    return direction >= 0 && direction < 8 ? kSteps[direction] : GridCell{};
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

CompassPlacement PlaceByCompass(std::size_t place_count, const std::vector<PlacementExit>& exits) {
    CompassPlacement placement;
    placement.cells.resize(place_count);
    const Links links = LinksOf(place_count, exits);
    // A place whose every direction was taken starts no group of its own:
    // an island of one would say nothing Graphviz could not.
    std::vector<bool> crowded(place_count, false);
    int west = 0;
    for (std::size_t seed = 0; seed < place_count; ++seed) {
        const bool linked = links.first[seed] != links.first[seed + 1];
        if (placement.cells[seed] || crowded[seed] || !linked)
            continue;
        // A column of space between groups.
        west = GroupPlacer(links, placement, crowded).Place(seed, west) + 1;
    }
    placement.followed.reserve(exits.size());
    for (const PlacementExit& exit : exits) {
        // Groups stand apart, so an exit between two of them that happens
        // to point the right way is shown as written all the same.
        const bool placed =
            Usable(exit, place_count) && placement.cells[exit.from] && placement.cells[exit.to];
        placement.followed.push_back(
            placed &&
            LiesOnItsSide(*placement.cells[exit.from], *placement.cells[exit.to], exit.direction));
    }
    return placement;
}

}  // namespace morvane::map_drawing
