/*
 * Indexes a quest map laid out by LayOutOnGrid, so the Map pane can answer questions fast. Places
 * follow map.nodes in order and carry their cell and the exit sides already used. at_ finds a
 * place by its cell, numbered_ by its number, and links_of_ lists the links at each place. The
 * bounding box min_ and max_ keeps PlacesIn and LinksIn within the laid-out area, and DragExitPair
 * uses side_used to propose only free exits.
 */
#include "studio/panes/map_model.h"

#include <algorithm>
#include <set>

namespace morvane::studio::panes {

MapModel::MapModel(const map_drawing::QuestMap& map) {
    const map_drawing::GridLayout layout = map_drawing::LayOutOnGrid(map);
    const std::vector<GridCell>& cells = layout.cells;
    items_caption_ = layout.items_caption;
    // Only a node with a key goes in `keyed`, and only a node without one goes in numbered_. If a
    // number or key repeats, emplace keeps the first node.
    std::unordered_map<std::string, std::size_t> keyed;
    for (std::size_t i = 0; i < map.nodes.size(); ++i) {
        const auto& node = map.nodes[i];
        places_.push_back({node.number, node.title, node.missing, node.item, cells[i], {}});
        if (node.key.empty())
            numbered_.emplace(node.number, i);
        else
            keyed.emplace(node.key, i);
        // If two nodes share a cell, the later one is the one found at that cell.
        at_[map_drawing::CellKey(cells[i])] = i;
        if (i == 0) {
            min_ = max_ = cells[i];
        } else {
            min_ = {std::min(min_.column, cells[i].column), std::min(min_.row, cells[i].row)};
            max_ = {std::max(max_.column, cells[i].column), std::max(max_.row, cells[i].row)};
        }
    }
    links_of_.resize(places_.size());
    for (const auto& edge : map.edges) {
        const auto from = numbered_.find(edge.from);
        // An edge with a target key is resolved by that key alone. An edge whose start is not a
        // numbered place is skipped.
        const auto to = edge.to_key.empty() ? numbered_.find(edge.to) : numbered_.end();
        const auto to_keyed = keyed.find(edge.to_key);
        if (from == numbered_.end())
            continue;
        const std::size_t to_index = to != numbered_.end()     ? to->second
                                     : to_keyed != keyed.end() ? to_keyed->second
                                                               : places_.size();
        if (to_index == places_.size())
            continue;
        // Exit sides are marked as used, so DragExitPair will not offer them again. The target's
        // side is marked only for a two-way edge.
        if (const auto exit = map_drawing::ExitOfSide(edge.from_side))
            places_[from->second].side_used[*exit] = true;
        if (edge.kind == map_drawing::MapEdgeKind::TwoWay) {
            if (const auto back = map_drawing::ExitOfSide(edge.to_side))
                places_[to_index].side_used[*back] = true;
        }
        links_of_[from->second].push_back(links_.size());
        // A link from a place to itself is listed at that place only once.
        if (to_index != from->second)
            links_of_[to_index].push_back(links_.size());
        links_.push_back({from->second, to_index, edge.kind, edge.to_missing});
    }
}

std::optional<std::size_t> MapModel::PlaceAt(GridCell cell) const {
    const auto found = at_.find(map_drawing::CellKey(cell));
    if (found == at_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::size_t> MapModel::PlaceNumbered(std::int16_t number) const {
    const auto found = numbered_.find(number);
    if (found == numbered_.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::size_t> MapModel::PlacesIn(GridCell low, GridCell high) const {
    std::vector<std::size_t> found;
    // The rectangle is clipped to the bounding box. A rectangle wholly outside it yields nothing.
    low = {std::max(low.column, min_.column), std::max(low.row, min_.row)};
    high = {std::min(high.column, max_.column), std::min(high.row, max_.row)};
    if (low.column > high.column || low.row > high.row)
        return found;
    // The cell count is computed in double so that a huge rectangle cannot overflow int.
    const double cells = (double(high.column) - low.column + 1) * (double(high.row) - low.row + 1);
    // The loop that costs less is chosen. A 10 by 10 view has 100 cells; with 5000 places the code
    // probes those 100 cells instead of scanning every place.
    if (cells <= static_cast<double>(places_.size())) {
        for (int y = low.row; y <= high.row; ++y) {
            for (int x = low.column; x <= high.column; ++x) {
                if (const auto place = PlaceAt({x, y}))
                    found.push_back(*place);
            }
        }
    } else {
        for (std::size_t i = 0; i < places_.size(); ++i) {
            const GridCell cell = places_[i].cell;
            if (cell.column >= low.column && cell.column <= high.column && cell.row >= low.row &&
                cell.row <= high.row)
                found.push_back(i);
        }
    }
    return found;
}

std::vector<std::size_t> MapModel::LinksIn(GridCell low, GridCell high) const {
    // The set merges links that two visible places share, and gives them back in ascending index
    // order.
    std::set<std::size_t> found;
    for (std::size_t place : PlacesIn(low, high))
        found.insert(links_of_[place].begin(), links_of_[place].end());
    return {found.begin(), found.end()};
}

std::optional<ExitPair> MapModel::DragExitPair(std::size_t from, std::size_t to, double dx,
                                               double dy) const {
    // A drag onto the same place, or an index out of range, gives no pair.
    if (from == to || from >= places_.size() || to >= places_.size())
        return std::nullopt;
    const MapPlace& source = places_[from];
    const MapPlace& target = places_[to];
    // Missing places and item pages take no new exits.
    if (source.missing || target.missing || source.item || target.item)
        return std::nullopt;
    // The target's side is the direction nearest to (dx, dy); for example, (0, -5) gives 0, which
    // is N. The source exits by the opposite direction, and if either side is already used, no
    // pair is proposed.
    const int side_of_target = map_drawing::NearestDirection(dx, dy);
    const int direction = map_drawing::OppositeExit(side_of_target);
    if (target.side_used[side_of_target] || source.side_used[direction])
        return std::nullopt;
    return ExitPair{source.number, direction, target.number};
}

}  // namespace morvane::studio::panes
