/*
 * Draws the automap into a QGraphicsScene. Draw turns the Automap into a graph of visits and has
 * it laid out, then adds a spline with arrowheads for each laid-out edge and a box or circle for
 * each node, tagging each shape with the roles that readers of the scene look up. The last map
 * drawn is kept so an unchanged map is not drawn again, and the current place's box is kept so the
 * view can centre on it.
 */
#include "game/qt/frm_map.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPainterPath>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "map_drawing/automap_graph.h"
#include "map_drawing/graphviz_map.h"
#include "shared/qt/quest_text.h"

namespace morvane::game::qt {

namespace {

using map_drawing::LaidOutEdge;
using map_drawing::LaidOutNode;
using map_drawing::MapEdgeKind;

// The fill of the current place's box, then the pen colours of one-way connections and of open
// ends, both their lines and their question-mark circles.
const QColor kCurrentFill(255, 230, 128);
const QColor kOneWay(31, 95, 191);
const QColor kOpenEnd(128, 128, 128);

// A title as a box shows it: the first 24 characters, as the layout
// measured it.
QString BoxTitle(const std::string& title) {
    const QString text = shared::qt::QuestToQString(title);
    // Longer titles are cut to 24 characters plus "...", so a 30-character title shows as 27.
    return text.size() > 24 ? text.left(24) + "..." : text;
}

void AddPlace(QGraphicsScene* scene, const LaidOutNode& laid) {
    // The layout gives the node's centre, so the box starts half a width left and half a height
    // up: centre (100, 50) and size 80×30 give a box from (60, 35).
    const QRectF box(laid.x - laid.width / 2, laid.y - laid.height / 2, laid.width, laid.height);
    const bool open_end = laid.node->unexplored;
    QGraphicsItem* shape = nullptr;
    if (open_end) {
        auto* circle = scene->addEllipse(box, QPen(kOpenEnd, 1, Qt::DashLine));
        circle->setToolTip("Not explored yet");
        shape = circle;
    } else {
        const bool here = laid.node->current;
        auto* rect = scene->addRect(box, QPen(Qt::black, here ? 2.5 : 1),
                                    here ? QBrush(kCurrentFill) : QBrush(Qt::white));
        rect->setToolTip(shared::qt::QuestToQString(laid.node->title) +
                         (here ? " (you are here)" : ""));
        shape = rect;
    }
    // The roles go on the shape rather than its label, so a reader of the scene finds them on the
    // top-level item; an open end gets an empty title.
    shape->setData(FrmMap::kKindRole, open_end ? "open end" : "place");
    shape->setData(FrmMap::kTitleRole,
                   open_end ? QString() : shared::qt::QuestToQString(laid.node->title));
    shape->setData(FrmMap::kCurrentRole, laid.node->current);
    // As a child of the shape the label moves with it and is drawn above it; it is then centred in
    // the box by its own bounding centre.
    auto* label = new QGraphicsSimpleTextItem(open_end ? "?" : BoxTitle(laid.node->title), shape);
    QFont font = label->font();
    font.setPointSizeF(8);
    label->setFont(font);
    label->setBrush(open_end ? kOpenEnd : Qt::black);
    label->setPos(box.center() - label->boundingRect().center());
}

// The spline through Graphviz's points: the first, then three per curve.
QPainterPath Spline(const LaidOutEdge& edge) {
    QPainterPath path;
    if (edge.points.empty())
        return path;
    path.moveTo(edge.points[0].first, edge.points[0].second);
    // After the first point, the points come in threes (two control points and an end). With 7
    // points the curves start at 1 and 4; with 6, the last two are dropped because i + 2 < size
    // fails at 4.
    for (std::size_t i = 1; i + 2 < edge.points.size(); i += 3) {
        path.cubicTo(edge.points[i].first, edge.points[i].second, edge.points[i + 1].first,
                     edge.points[i + 1].second, edge.points[i + 2].first,
                     edge.points[i + 2].second);
    }
    return path;
}

// An arrowhead from the spline's end `from` to the tip `to`.
void AddArrow(QGraphicsScene* scene, QPointF from, QPointF to, const QColor& colour) {
    const QLineF line(from, to);
    if (line.length() < 0.5)
        return;
    QLineF side = line;
    // A unit vector along the line and its perpendicular give the base corners: a 10-unit arrow
    // has a base 9 units wide, centred on `from`.
    side.setLength(1);
    const QPointF along = side.p2() - side.p1();
    const QPointF across(-along.y(), along.x());
    const double half = line.length() * 0.45;
    scene->addPolygon(QPolygonF({to, from + across * half, from - across * half}), QPen(colour),
                      QBrush(colour));
}

void AddConnection(QGraphicsScene* scene, const LaidOutEdge& laid) {
    // An edge with a target key is drawn as a dashed grey open end, ahead of the one-way blue and
    // the two-way black.
    const bool open_end = !laid.edge->to_key.empty();
    const QColor colour = open_end                                 ? kOpenEnd
                          : laid.edge->kind == MapEdgeKind::OneWay ? kOneWay
                                                                   : QColor(Qt::black);
    QPen pen(colour, 1.2, open_end ? Qt::DashLine : Qt::SolidLine);
    scene->addPath(Spline(laid), pen);
    if (laid.points.empty())
        return;
    const auto point = [](const std::pair<double, double>& p) {
        return QPointF(p.first, p.second);
    };
    // The arrow tips come apart from the spline points: the head arrow runs from the last spline
    // point to its tip, the tail arrow from the first.
    if (laid.arrow_at_head)
        AddArrow(scene, point(laid.points.back()), point(*laid.arrow_at_head), colour);
    if (laid.arrow_at_tail)
        AddArrow(scene, point(laid.points.front()), point(*laid.arrow_at_tail), colour);
}

// The map in words, for screen readers.
QString Described(const Automap& map) {
    if (map.Empty())
        return "No places visited yet.";
    QStringList places;
    QString here;
    // `here` stays empty if no visited place is the current one.
    for (const auto& [number, place] : map.VisitedPlaces()) {
        places << shared::qt::QuestToQString(place.title);
        if (map.Current() == number)
            here = shared::qt::QuestToQString(place.title);
    }
    return "You are at " + here + ". Visited: " + places.join(", ") + ".";
}

}  // namespace

FrmMap::FrmMap(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmMap");
    setWindowTitle("Map");
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName("mapView");
    view_->setAccessibleName("Map");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setBackgroundBrush(QColor(250, 250, 245));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // A large map is seen whole from further away: Ctrl+- and Ctrl++,
    // Ctrl+0 back to the usual size.
    const auto zoom = [this](QKeySequence keys, double factor) {
        // A factor of 0 stands for Ctrl+0 and resets the transform; any other factor multiplies
        // the current scale, so 1.25 then 0.8 returns to the same scale.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, factor] {
            if (factor == 0)
                view_->resetTransform();
            else
                view_->scale(factor, factor);
        });
    };
    zoom(QKeySequence::ZoomIn, 1.25);
    zoom(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1.25);
    zoom(QKeySequence::ZoomOut, 0.8);
    zoom(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
    // A saved size is never used below 200×150; with no saved size the window opens at 640×480.
    resize(QSettings().value("frmMap/size", QSize(640, 480)).toSize().expandedTo(QSize(200, 150)));
}

void FrmMap::Draw(const Automap& map) {
    // The comparison with a copy of the last map drawn skips the clear and the new layout when a
    // command left the map unchanged.
    if (drawn_ && *drawn_ == map)
        return;
    drawn_ = map;
    scene_->clear();
    // Cleared so that a map with no current place leaves Centre with nothing to centre on.
    current_ = QRectF();
    view_->setAccessibleDescription(Described(map));
    const map_drawing::QuestMap graph = map_drawing::MapOfVisits(map);
    std::string error;
    const std::optional<map_drawing::MapLayout> layout = map_drawing::LayOutMap(graph, error);
    // A failed layout leaves only the error text in the scene. The map is already recorded as
    // drawn, so the same map is not laid out again.
    if (!layout) {
        scene_->addSimpleText(QString::fromStdString(error));
        return;
    }
    // Edges go in first so the place boxes, added later, are stacked over the line ends.
    for (const LaidOutEdge& edge : layout->edges)
        AddConnection(scene_, edge);
    for (const LaidOutNode& node : layout->nodes) {
        AddPlace(scene_, node);
        if (node.node->current)
            current_ =
                QRectF(node.x - node.width / 2, node.y - node.height / 2, node.width, node.height);
    }
    // A 20-unit margin on every side keeps the outer boxes off the view's edge.
    scene_->setSceneRect(scene_->itemsBoundingRect().adjusted(-20, -20, 20, 20));
    Centre();
}

void FrmMap::Centre() {
    if (!current_.isNull())
        view_->centerOn(current_.center());
}

void FrmMap::hideEvent(QHideEvent* event) {
    QSettings().setValue("frmMap/size", size());
    QWidget::hideEvent(event);
}

}  // namespace morvane::game::qt
