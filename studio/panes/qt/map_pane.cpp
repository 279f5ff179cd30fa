#include "studio/panes/qt/map_pane.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

#include "check/map_graph.h"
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

QPointF CentreOf(GridCell cell) {
    return {cell.column * MapPane::kCellWidth, cell.row * MapPane::kCellHeight};
}

// The cell under a point of the scene.
GridCell CellAt(QPointF point) {
    return {static_cast<int>(std::lround(point.x() / MapPane::kCellWidth)),
            static_cast<int>(std::lround(point.y() / MapPane::kCellHeight))};
}

// The whole map as one item that draws only the cells exposed: a map of
// tens of thousands of places stays one item for the scene to sort, and each
// frame costs what is on screen.
class MapCanvas : public QGraphicsItem {
  public:
    explicit MapCanvas(const MapModel& model) : model_(model) {
        setFlag(ItemUsesExtendedStyleOption);
        BuildOverview();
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
        const GridCell wide_low{low.column - 3, low.row - 3}, wide_high{high.column + 3, high.row + 3};
        PaintLinks(painter, wide_low, wide_high);
        PaintPlaces(painter, low, high, zoom >= kTitleZoom);
    }

  private:
    static double kCellWidth() { return MapPane::kCellWidth; }
    static double kCellHeight() { return MapPane::kCellHeight; }

    void PaintLinks(QPainter* painter, GridCell low, GridCell high) const {
        QPen exit_pen(QColor(90, 90, 90), 2);
        QPen step_pen(QColor(40, 90, 200), 1.5, Qt::DashLine);
        for (std::size_t index : model_.LinksIn(low, high)) {
            const MapLink& link = model_.Links()[index];
            painter->setPen(link.kind == map_drawing::MapEdgeKind::Step ? step_pen : exit_pen);
            painter->drawLine(CentreOf(model_.Places()[link.from].cell),
                              CentreOf(model_.Places()[link.to].cell));
        }
    }

    void PaintPlaces(QPainter* painter, GridCell low, GridCell high, bool titles) const {
        for (std::size_t index : model_.PlacesIn(low, high)) {
            const MapPlace& place = model_.Places()[index];
            const QPointF centre = CentreOf(place.cell);
            const QRectF box(centre.x() - kBoxWidth / 2, centre.y() - kBoxHeight / 2, kBoxWidth,
                             kBoxHeight);
            const bool here = current_ && *current_ == index;
            painter->setPen(QPen(here ? QColor(200, 30, 30) : QColor(60, 60, 60), here ? 4 : 1.5,
                                 place.missing ? Qt::DashLine : Qt::SolidLine));
            painter->setBrush(here ? QColor(255, 236, 160) : QColor(250, 250, 240));
            painter->drawRoundedRect(box, 6, 6);
            if (!titles)
                continue;
            painter->setPen(Qt::black);
            const QString label = QString::number(place.number) + "\n" +
                                  (place.missing ? QString("(missing)")
                                                 : shared::qt::QuestToQString(place.title));
            painter->drawText(box.adjusted(4, 2, -4, -2),
                              Qt::AlignCenter | Qt::TextWordWrap, label);
        }
    }

    void BuildOverview() {
        const GridCell low = model_.Min(), high = model_.Max();
        if (model_.Places().empty())
            return;
        overview_ = QImage(high.column - low.column + 1, high.row - low.row + 1, QImage::Format_ARGB32);
        overview_.fill(Qt::transparent);
        for (const MapPlace& place : model_.Places())
            overview_.setPixel(place.cell.column - low.column, place.cell.row - low.row, qRgb(60, 60, 60));
    }

    void PaintOverview(QPainter* painter) const {
        const QPointF low = CentreOf(model_.Min()), high = CentreOf(model_.Max());
        const QRectF target(low.x() - kBoxWidth / 2, low.y() - kBoxHeight / 2,
                            high.x() - low.x() + kBoxWidth, high.y() - low.y() + kBoxHeight);
        painter->drawImage(target, overview_);
        if (current_) {
            const QPointF centre = CentreOf(model_.Places()[*current_].cell);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(200, 30, 30));
            painter->drawEllipse(centre, kCellWidth() * 2, kCellWidth() * 2);
        }
    }

    const MapModel& model_;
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
        setBackgroundBrush(QColor(235, 238, 242));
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
        pressed_ = event->button() == Qt::LeftButton ? place_at(mapToScene(event->pos()))
                                                     : std::nullopt;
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
        const auto pair = impl_->model.DragExitPair(from, to, off.x() / kBoxWidth,
                                                     off.y() / kBoxHeight);
        if (pair)
            emit exitPairRequested(pair->from, pair->direction, pair->to);
    };
    questEdited();
}

MapPane::~MapPane() {
    impl_->scene.clear();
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
        MapModel(check::BuildQuestMap(impl.reading.Read(impl.quest)), impl.placement);
    impl.canvas = new MapCanvas(impl.model);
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
        impl.view->ensureVisible(
            QRectF(CentreOf(impl.model.Places()[*place].cell), QSizeF(1, 1)), 80, 80);
}

}  // namespace morvane::studio::panes::qt
