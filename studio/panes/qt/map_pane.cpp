#include "studio/panes/qt/map_pane.h"

#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "map_drawing/quest_map.h"
#include "shared/qt/quest_text.h"
#include "studio/panes/qt/play_pane.h"
#include "studio/panes/quest_reading.h"
#include "studio/panes/quest_source.h"

namespace morvane::studio::panes::qt {

namespace {

constexpr double kBoxWidth = 130, kBoxHeight = 50;
// Below this zoom the titles are too small to read and are left out; below
// kOverviewZoom one pixel of a small picture stands for each cell, so that
// the whole of a large map draws as fast as a part of it.
constexpr double kTitleZoom = 0.45, kOverviewZoom = 0.08;
// A step's line runs this far to the right of the line between the centres,
// so that it stays seen beside an exit between the same places, and a step
// each way makes two lines.
constexpr double kStepAside = 5;
// An arrowhead's length and half its width, and the gap between its tip
// and the box it points at.
constexpr double kArrowLength = 12, kArrowHalfWidth = 5, kArrowGap = 2;

QPointF CentreOf(GridCell cell) {
    return {cell.column * MapPane::kCellWidth, cell.row * MapPane::kCellHeight};
}

// The cell under a point of the scene.
GridCell CellAt(QPointF point) {
    return {static_cast<int>(std::lround(point.x() / MapPane::kCellWidth)),
            static_cast<int>(std::lround(point.y() / MapPane::kCellHeight))};
}

// How far from a box's centre a line going `unit`'s way leaves the box.
double ToBoxEdge(QPointF unit) {
    const double across = unit.x() == 0 ? HUGE_VAL : kBoxWidth / 2 / std::abs(unit.x());
    const double down = unit.y() == 0 ? HUGE_VAL : kBoxHeight / 2 / std::abs(unit.y());
    return std::min(across, down);
}

// The part of `line` within `rect`, and how far along the line it begins;
// none when the line misses the rect. Qt dashes a line along its whole
// length, off the screen too: a long step across a large map would cost
// more than the rest of the frame.
std::optional<std::pair<QLineF, double>> PartWithin(const QLineF& line, const QRectF& rect) {
    double from = 0, to = 1;
    // Each side of the rect as the line's way out (towards) and in
    // (distance inside), in the line's own measure, 0 to 1 along it.
    const double towards[4] = {-line.dx(), line.dx(), -line.dy(), line.dy()};
    const double inside[4] = {line.x1() - rect.left(), rect.right() - line.x1(),
                              line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int side = 0; side < 4; ++side) {
        if (towards[side] == 0) {
            if (inside[side] < 0)
                return std::nullopt;
            continue;
        }
        const double at = inside[side] / towards[side];
        if (towards[side] < 0)
            from = std::max(from, at);
        else
            to = std::min(to, at);
    }
    if (from > to)
        return std::nullopt;
    return std::make_pair(QLineF(line.pointAt(from), line.pointAt(to)), from * line.length());
}

// The map's colours on a light ground and on a dark one.
struct MapColours {
    QColor ground, box, box_edge, text, here_box, here_edge;
    QColor two_way, one_way, step, missing, item;
};

const MapColours& ColoursFor(bool dark) {
    static const MapColours light{
        QColor(235, 238, 242), QColor(250, 250, 240),    QColor(60, 60, 60),
        QColor(0, 0, 0),       QColor(255, 236, 160),    QColor(200, 30, 30),
        QColor(90, 90, 90),    QColor(0x1f, 0x5f, 0xbf), QColor(110, 110, 110),
        QColor(210, 30, 30),   QColor(0x80, 0x60, 0x40)};
    static const MapColours night{
        QColor(0x1e, 0x1f, 0x22), QColor(0x33, 0x35, 0x3a), QColor(0xa0, 0xa0, 0xa0),
        QColor(0xe6, 0xe6, 0xe6), QColor(0x6a, 0x58, 0x1c), QColor(0xff, 0x60, 0x60),
        QColor(0xb4, 0xb4, 0xb4), QColor(0x6f, 0xa8, 0xff), QColor(0x9a, 0x9a, 0x9a),
        QColor(0xff, 0x6b, 0x6b), QColor(0xd6, 0xb0, 0x80)};
    return dark ? night : light;
}

// The whole map as one item that draws only the cells exposed: a map of
// tens of thousands of places stays one item for the scene to sort, and each
// frame costs what is on screen.
class MapCanvas : public QGraphicsItem {
  public:
    MapCanvas(const MapModel& model, bool dark) : model_(model) {
        setFlag(ItemUsesExtendedStyleOption);
        SetDark(dark);
    }

    QRectF boundingRect() const override {
        const QPointF low = CentreOf(model_.Min()), high = CentreOf(model_.Max());
        return QRectF(low, high).adjusted(-kCellWidth(), -kCellHeight(), kCellWidth(),
                                          kCellHeight());
    }

    void SetCurrent(std::optional<std::size_t> place) {
        current_ = place;
        update();
    }

    void SetDark(bool dark) {
        colours_ = &ColoursFor(dark);
        BuildOverview();
        update();
    }

    // The line drawn for link `index`, from its tail to its tip: between the
    // boxes' edges, a step's a little to the right.
    QLineF LinkLine(std::size_t index) const {
        const MapLink& link = model_.Links()[index];
        QPointF from = CentreOf(model_.Places()[link.from].cell);
        QPointF to = CentreOf(model_.Places()[link.to].cell);
        const QLineF between(from, to);
        if (between.length() == 0)
            return QLineF(from, to);
        const QPointF unit = (to - from) / between.length();
        if (link.Dashed()) {
            const QPointF right(-unit.y(), unit.x());
            from += right * kStepAside;
            to += right * kStepAside;
        }
        const double edge = ToBoxEdge(unit);
        return QLineF(from + unit * edge, to - unit * (edge + (link.Arrowed() ? kArrowGap : 0)));
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        if (model_.Places().empty())
            return;
        const double zoom = option->levelOfDetailFromTransform(painter->worldTransform());
        if (zoom < kOverviewZoom) {
            PaintOverview(painter);
            return;
        }
        const QRectF exposed = option->exposedRect;
        // Links reach a few cells beyond the places they join.
        const GridCell low = CellAt(exposed.topLeft()), high = CellAt(exposed.bottomRight());
        const GridCell wide_low{low.column - 3, low.row - 3},
            wide_high{high.column + 3, high.row + 3};
        // The links after the boxes: an arrowhead that meets a box aslant
        // is drawn whole over its edge.
        PaintPlaces(painter, low, high, zoom >= kTitleZoom);
        PaintLinks(painter, wide_low, wide_high, exposed.adjusted(-4, -4, 4, 4));
    }

  private:
    static double kCellWidth() { return MapPane::kCellWidth; }
    static double kCellHeight() { return MapPane::kCellHeight; }

    // Two-way exits plain lines, one-way exits lines with an arrow, steps
    // dashed with an arrow, all red that lead to a missing location. Each
    // line is cut to the part in `shown`.
    void PaintLinks(QPainter* painter, GridCell low, GridCell high, const QRectF& shown) const {
        for (std::size_t index : model_.LinksIn(low, high)) {
            const MapLink& link = model_.Links()[index];
            const QLineF line = LinkLine(index);
            if (line.length() <= kArrowLength)
                continue;  // a link to its own place, or boxes that touch
            const QColor colour = link.to_missing  ? colours_->missing
                                  : link.Dashed()  ? colours_->step
                                  : link.Arrowed() ? colours_->one_way
                                                   : colours_->two_way;
            const double width = link.Dashed() ? 1.5 : 2;
            const QPointF unit = (line.p2() - line.p1()) / line.length();
            const QPointF base = line.p2() - unit * (link.Arrowed() ? kArrowLength : 0);
            if (const auto part = PartWithin(QLineF(line.p1(), base), shown)) {
                QPen pen(colour, width, link.Dashed() ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap);
                // The dashes stay where they were on the whole line.
                pen.setDashOffset(part->second / width);
                painter->setPen(pen);
                painter->drawLine(part->first);
            }
            if (!link.Arrowed())
                continue;
            const QPointF wing(-unit.y() * kArrowHalfWidth, unit.x() * kArrowHalfWidth);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawPolygon(QPolygonF({line.p2(), base + wing, base - wing}));
        }
    }

    void PaintPlaces(QPainter* painter, GridCell low, GridCell high, bool titles) const {
        for (std::size_t index : model_.PlacesIn(low, high)) {
            const MapPlace& place = model_.Places()[index];
            const QPointF centre = CentreOf(place.cell);
            const QRectF box(centre.x() - kBoxWidth / 2, centre.y() - kBoxHeight / 2, kBoxWidth,
                             kBoxHeight);
            const bool here = current_ && *current_ == index;
            const QColor edge = here            ? colours_->here_edge
                                : place.missing ? colours_->missing
                                : place.item    ? colours_->item
                                                : colours_->box_edge;
            painter->setPen(
                QPen(edge, here ? 4 : 1.5, place.missing ? Qt::DashLine : Qt::SolidLine));
            painter->setBrush(here ? colours_->here_box : colours_->box);
            if (place.item)
                PaintPage(painter, box);
            else
                painter->drawRoundedRect(box, 6, 6);
            if (!titles)
                continue;
            painter->setPen(colours_->text);
            const QString label =
                QString::number(place.number) + "\n" +
                (place.missing ? QString("(missing)") : shared::qt::QuestToQString(place.title));
            painter->drawText(box.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap,
                              label);
        }
        PaintItemsCaption(painter, low, high, titles);
    }

    // An item page as a sheet with its top right corner folded down.
    static void PaintPage(QPainter* painter, const QRectF& box) {
        constexpr double kFold = 12;
        const QPointF fold_top(box.right() - kFold, box.top()),
            fold_side(box.right(), box.top() + kFold);
        painter->drawPolygon(
            QPolygonF({box.topLeft(), fold_top, fold_side, box.bottomRight(), box.bottomLeft()}));
        painter->drawPolyline(
            QPolygonF({fold_top, QPointF(fold_top.x(), fold_side.y()), fold_side}));
    }

    void PaintItemsCaption(QPainter* painter, GridCell low, GridCell high, bool titles) const {
        const auto caption = model_.ItemsCaption();
        if (!titles || !caption || caption->column < low.column || caption->column > high.column ||
            caption->row < low.row || caption->row > high.row)
            return;
        const QPointF centre = CentreOf(*caption);
        painter->setPen(colours_->item);
        painter->drawText(
            QRectF(centre.x() - kBoxWidth / 2, centre.y() - kBoxHeight / 2, kBoxWidth, kBoxHeight),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Item pages:"));
    }

    void BuildOverview() {
        const GridCell low = model_.Min(), high = model_.Max();
        if (model_.Places().empty())
            return;
        overview_ =
            QImage(high.column - low.column + 1, high.row - low.row + 1, QImage::Format_ARGB32);
        overview_.fill(Qt::transparent);
        for (const MapPlace& place : model_.Places())
            overview_.setPixel(place.cell.column - low.column, place.cell.row - low.row,
                               colours_->box_edge.rgb());
    }

    void PaintOverview(QPainter* painter) const {
        const QPointF low = CentreOf(model_.Min()), high = CentreOf(model_.Max());
        const QRectF target(low.x() - kBoxWidth / 2, low.y() - kBoxHeight / 2,
                            high.x() - low.x() + kBoxWidth, high.y() - low.y() + kBoxHeight);
        painter->drawImage(target, overview_);
        if (current_) {
            const QPointF centre = CentreOf(model_.Places()[*current_].cell);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colours_->here_edge);
            painter->drawEllipse(centre, kCellWidth() * 2, kCellWidth() * 2);
        }
    }

    const MapModel& model_;
    const MapColours* colours_ = nullptr;
    std::optional<std::size_t> current_;
    QImage overview_;
};

}  // namespace

// The view: wheel zooms about the pointer, a drag on empty ground pans, a
// click on a place opens it, a drag from a place onto another asks for an
// exit pair.
class MapView : public QGraphicsView {
  public:
    MapView(MapPane* pane, QGraphicsScene* scene) : QGraphicsView(scene, pane), pane_(pane) {
        setObjectName("mapView");
        setDragMode(ScrollHandDrag);
        setTransformationAnchor(AnchorUnderMouse);
        setViewportUpdateMode(SmartViewportUpdate);
        setRenderHint(QPainter::Antialiasing, false);
    }

    std::function<std::optional<std::size_t>(QPointF)> place_at;
    std::function<void(std::size_t from, std::size_t to, QPointF drop)> dropped;
    std::function<void(std::size_t)> clicked;

  protected:
    void wheelEvent(QWheelEvent* event) override {
        const double factor = std::pow(1.0015, event->angleDelta().y());
        scale(factor, factor);
        event->accept();
    }

    void mousePressEvent(QMouseEvent* event) override {
        pressed_ =
            event->button() == Qt::LeftButton ? place_at(mapToScene(event->pos())) : std::nullopt;
        if (!pressed_)
            QGraphicsView::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!pressed_) {
            QGraphicsView::mouseReleaseEvent(event);
            return;
        }
        const std::size_t from = *pressed_;
        pressed_.reset();
        const QPointF at = mapToScene(event->pos());
        const auto to = place_at(at);
        if (to && *to == from)
            clicked(from);
        else if (to)
            dropped(from, *to, at);
    }

  private:
    MapPane* pane_;
    std::optional<std::size_t> pressed_;
};

struct MapPane::Impl {
    const QuestSource& quest;
    QuestReading reading;
    Placement placement = PlaceByCompass;
    MapModel model;
    QGraphicsScene scene;
    MapView* view = nullptr;
    MapCanvas* canvas = nullptr;
    int current = 0;
    bool dark = false;

    explicit Impl(const QuestSource& source) : quest(source) {}
};

MapPane::MapPane(const QuestSource& quest, QWidget* parent)
    : QWidget(parent), impl_(std::make_unique<Impl>(quest)) {
    setObjectName("Map");
    setAccessibleName("Map");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    impl_->view = new MapView(this, &impl_->scene);
    layout->addWidget(impl_->view);
    FollowPalette();
    impl_->view->place_at = [this](QPointF point) -> std::optional<std::size_t> {
        const auto place = impl_->model.PlaceAt(CellAt(point));
        if (!place)
            return std::nullopt;
        const QPointF centre = CentreOf(impl_->model.Places()[*place].cell);
        const QPointF off = point - centre;
        // Only the box itself, not the ground around it, is the place.
        if (std::abs(off.x()) > kBoxWidth / 2 || std::abs(off.y()) > kBoxHeight / 2)
            return std::nullopt;
        return place;
    };
    impl_->view->clicked = [this](std::size_t place) {
        emit openLocation(impl_->model.Places()[place].number);
    };
    impl_->view->dropped = [this](std::size_t from, std::size_t to, QPointF drop) {
        const QPointF off = drop - CentreOf(impl_->model.Places()[to].cell);
        // The box is wider than high: its sides are judged in its own shape.
        const auto pair =
            impl_->model.DragExitPair(from, to, off.x() / kBoxWidth, off.y() / kBoxHeight);
        if (pair)
            emit exitPairRequested(pair->from, pair->direction, pair->to);
    };
    questEdited();
}

MapPane::~MapPane() {
    impl_->scene.clear();
}

bool MapPane::Dark() const {
    return impl_->dark;
}

QLineF MapPane::LinkLine(std::size_t link) const {
    return impl_->canvas ? impl_->canvas->LinkLine(link) : QLineF();
}

void MapPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
}

// The studio's dark colours are its palette's (StudioWindow::SetDark): a
// dark window colour gives the map its dark ground.
void MapPane::FollowPalette() {
    Impl& impl = *impl_;
    impl.dark = palette().color(QPalette::Window).lightness() < 128;
    impl.view->setBackgroundBrush(ColoursFor(impl.dark).ground);
    if (impl.canvas)
        impl.canvas->SetDark(impl.dark);
}

void MapPane::AttachPlay(PlayPane* play) {
    connect(play, &PlayPane::gameChanged, this, &MapPane::markCurrent);
}

void MapPane::SetPlacement(Placement placement) {
    impl_->placement = std::move(placement);
    questEdited();
}

const MapModel& MapPane::Model() const {
    return impl_->model;
}

int MapPane::Marked() const {
    return impl_->current;
}

QWidget* MapPane::View() const {
    return impl_->view;
}

void MapPane::questEdited() {
    Impl& impl = *impl_;
    impl.scene.clear();
    impl.canvas = nullptr;
    impl.model =
        MapModel(map_drawing::BuildQuestMap(impl.reading.Read(impl.quest)), impl.placement);
    impl.canvas = new MapCanvas(impl.model, impl.dark);
    impl.scene.addItem(impl.canvas);
    impl.scene.setSceneRect(impl.canvas->boundingRect());
    markCurrent(impl.current);
}

void MapPane::questSaved() {
    questEdited();
}

void MapPane::questOpened() {
    impl_->view->resetTransform();
    markCurrent(0);
}

void MapPane::markCurrent(int location) {
    Impl& impl = *impl_;
    impl.current = location;
    const auto place =
        location ? impl.model.PlaceNumbered(static_cast<std::int16_t>(location)) : std::nullopt;
    if (impl.canvas)
        impl.canvas->SetCurrent(place);
    if (place)
        impl.view->ensureVisible(QRectF(CentreOf(impl.model.Places()[*place].cell), QSizeF(1, 1)),
                                 80, 80);
}

}  // namespace morvane::studio::panes::qt
