// The Map pane's map as plain data: every place of the quest with its grid
// cell (the grid layout every map shares, map_drawing/grid_layout.h), the links between them and
// how each is drawn, which of each place's eight sides carry an exit, where the item pages' caption
// stands, and the lookups the pane needs (the place at a cell, the places in a rectangle, the exit
// pair a drag asks for).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "map_drawing/grid_layout.h"
#include "map_drawing/map_graph.h"

namespace morvane::studio::panes {

using map_drawing::GridCell;

struct MapPlace {
    std::int16_t number = 0;
    std::string title;
    bool missing = false;  // named by an exit or a step, held by no file
    // An item page (a take step puts it into the backpack): drawn apart,
    // with no exits of its own on the map.
    bool item = false;
    GridCell cell;
    // Which sides (exit keys' order) have an exit that leads somewhere.
    std::array<bool, 8> side_used{};
};

struct MapLink {
    std::size_t from = 0;  // into places
    std::size_t to = 0;
    map_drawing::MapEdgeKind kind = map_drawing::MapEdgeKind::OneWay;
    bool to_missing = false;  // `to` is held by no file

    // An arrow at `to` for a way that goes one way only: an exit with no
    // exit back the opposite way, or a step; a two-way pair is a plain line.
    bool Arrowed() const { return kind != map_drawing::MapEdgeKind::TwoWay; }
    // Dashed for a move made by a step rather than by an exit.
    bool Dashed() const { return kind == map_drawing::MapEdgeKind::Step; }
};

// An exit and the exit back, as a drag asks for them.
struct ExitPair {
    std::int16_t from = 0;
    int direction = 0;  // of `from`'s exit, 0 to 7; `to`'s is the opposite
    std::int16_t to = 0;
};

class MapModel {
  public:
    MapModel() = default;
    explicit MapModel(const map_drawing::QuestMap& map);

    const std::vector<MapPlace>& Places() const { return places_; }
    const std::vector<MapLink>& Links() const { return links_; }
    // The cells the places cover: the smallest and largest x and y.
    GridCell Min() const { return min_; }
    GridCell Max() const { return max_; }
    // The cell west of the first item page, where the pane writes what the
    // row is; none when the quest has no item pages.
    std::optional<GridCell> ItemsCaption() const { return items_caption_; }

    std::optional<std::size_t> PlaceAt(GridCell cell) const;
    std::optional<std::size_t> PlaceNumbered(std::int16_t number) const;
    // The places whose cells lie in the rectangle from `low` to `high`
    // (both included), found cell by cell or place by place, whichever is
    // fewer.
    std::vector<std::size_t> PlacesIn(GridCell low, GridCell high) const;
    // The links with an end among the places in the rectangle.
    std::vector<std::size_t> LinksIn(GridCell low, GridCell high) const;

    // A drag from place `from` dropped on place `to` at (dx, dy) from its
    // centre (y growing south): the exit pair when the side of `to` nearest
    // the drop and the opposite side of `from` are both free; none
    // otherwise, or when the two are one place, or either is missing or an
    // item page (whose exits lead out of the backpack, not across the map).
    std::optional<ExitPair> DragExitPair(std::size_t from, std::size_t to, double dx,
                                         double dy) const;

  private:
    std::vector<MapPlace> places_;
    std::vector<MapLink> links_;
    std::vector<std::vector<std::size_t>> links_of_;     // by place
    std::unordered_map<std::uint64_t, std::size_t> at_;  // by map_drawing::CellKey
    std::unordered_map<std::int16_t, std::size_t> numbered_;
    GridCell min_, max_;
    std::optional<GridCell> items_caption_;
};

}  // namespace morvane::studio::panes
