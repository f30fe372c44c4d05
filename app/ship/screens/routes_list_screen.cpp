/*
 * Lists the routes as cards, opens the form to add or edit one, and imports routes from a text
 * file. RouteController owns the list, and each card's row is the index into it. An import
 * compares the file with a snapshot of that list inside one transaction, then reloads the
 * controllers and shows what was already there. The page also keeps its add button in proportion
 * to the column by watching the column's resize events.
 */
#include "ship/screens/routes_list_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/file_picker.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"
#include "ship/database/patrol_imports.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/utils/export_to_excel.h"
#include "ship/utils/text_list_file.h"
#include "ship/widgets/common_widget.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"
#include "ship/widgets/patrol_list_frame.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <set>

namespace ship {

namespace {
// Gives the text for both the cards and the conflict dialog; a checkpoint without a location
// leaves an empty place between the commas.
QString locationsOf(const RouteDataList& route)
{
    QStringList locations;
    for (const CheckPointDataList& checkPoint : route.checkPointDataList)
        locations << QString::fromStdString(checkPoint.location.value_or(""));
    return locations.join(", ");
}

// Carries the refused duplicates from the transaction to the step that stores them in conflicts_.
struct RouteImport {
    std::vector<RouteDataList> conflicts;
};
} // namespace

RoutesListScreen::RoutesListScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RoutesListScreen");
    const PatrolListFrame frame
        = PatrolListFrame::build(this, { "Routes", "Add Routes", "No Data Found", "Import Routes", "Export Routes" });
    // With an alignment the layout leaves the button at its own width and centres it, so the fixed
    // width set in eventFilter() isn't stretched to the full column.
    frame.column->setAlignment(frame.add, Qt::AlignHCenter);
    list_ = frame.list;
    add_ = frame.add;
    // Installed after add_ is set, because eventFilter() reads add_ on every event it sees.
    add_->parentWidget()->installEventFilter(this);

    connect(frame.add, &QPushButton::clicked, this, &RoutesListScreen::addRoute);
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action action) {
        RouteController& routes = RouteController::to();
        // Just these two actions are handled, matching the two that redraw() puts on each card.
        if (action == PatrolCard::edit) {
            if (Navigator* navigator = Navigator::of(this))
                navigator->pushNamed("/AddRoutes", QVariant::fromValue(routes.routes.at(size_t(row))));
        } else if (action == PatrolCard::remove) {
            routes.deleteRoutes(routes.routes.at(size_t(row)).routeId);
        }
    });
    frame.connect(
        this, life_, "Routes", [] { return PatrolListFrame::asJsonList(RouteController::to().routes); },
        [this](const std::string& path) { return importTextRoutesFromFile(path); }, RouteController::to(),
        [this] { redraw(); });
    redraw();
}

// Multiplies before dividing, since 6 / 10 alone is 0 in whole numbers: a column 505 wide gives
// 3030 / 10, a button of 303.
bool RoutesListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // 60 % of the page's column, which follows the window up to its bound.
    if (watched == add_->parentWidget() && event->type() == QEvent::Resize)
        add_->setFixedWidth(static_cast<QResizeEvent*>(event)->size().width() * 6 / 10);
    // The event is passed on, not swallowed, so the column still lays itself out after the
    // button's width is set.
    return QWidget::eventFilter(watched, event);
}

// Keeps the controller's order and leaves no route out; the edit and remove handlers use the row
// as an index.
void RoutesListScreen::redraw()
{
    std::vector<PatrolCard> cards;
    for (const RouteDataList& route : RouteController::to().routes)
        cards.push_back(PatrolCard { QString::fromStdString(route.routeName.value_or("")),
            { "CheckPoint :", locationsOf(route) }, { PatrolCard::edit, PatrolCard::remove } });
    list_->setCards(std::move(cards));
}

void RoutesListScreen::addRoute()
{
    // The form still opens at 19 routes and is refused from 20 on.
    if (RouteController::to().routes.size() >= maxRoutes) {
        ::CommonWidget::commonToast("Allowed upto 20 routes");
        return;
    }
    // A blank route with id 0 goes to the same page that edit opens with a stored route.
    RouteDataList fresh;
    fresh.routeId = 0;
    fresh.routeName = "";
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed("/AddRoutes", QVariant::fromValue(fresh));
}

// Stores the new routes of a file and keeps those already known in conflicts_. A std::exception
// from any step ends in the last handler, so the returned future then finishes without an error of
// its own.
QFuture<void> RoutesListScreen::importTextRoutesFromFile(const std::string& path)
{
    conflicts_.clear();
    RouteController& routes = RouteController::to();
    // Started before the file is read; the failure handler at the end closes it, so an import that
    // breaks off doesn't leave it running.
    routes.startLoader2();
    std::set<std::string> knownTags;
    for (const auto& [tag, checkPoint] : HomeController::to().checkPointsByTag)
        knownTags.insert(tag);
    std::vector<RouteDataList> listed = routes.routes;
    return TextListFile::readList<RouteDataList>(path, "routes")
        .then(
            life_.context(), life_([knownTags, listed](std::vector<RouteDataList> imported) mutable {
                // One transaction: a file that fails halfway stores nothing.
                return DatabaseHelper::runInTransaction([=](SQLite::Database& db) mutable {
                    RouteImport result;
                    for (const RouteDataList& route : imported) {
                        // One route without checkpoints refuses the whole file: if the third is
                        // empty, the two before it are rolled back as well.
                        if (route.checkPointDataList.empty())
                            throw patrol_imports::RefusedFile(
                                "the route \"" + route.routeName.value_or("") + "\" has no checkpoints");
                        patrol_imports::saveNewCheckPoints(db, route, knownTags);
                        // Name and checkpoints must both match. A known name with other
                        // checkpoints counts as a new route, unlike in the patrol import, where a
                        // route's name alone decides whether it is stored.
                        const bool exists = std::any_of(listed.begin(), listed.end(), [&](const RouteDataList& r) {
                            return r.routeName == route.routeName
                                && CommonWidget::areListsEqual(r.checkPointDataList, route.checkPointDataList);
                        });
                        if (exists) {
                            result.conflicts.push_back(route);
                            continue;
                        }
                        patrol_statements::saveRoutes(db, route);
                        // Makes a second copy of the route further down the file a conflict
                        // instead of another row.
                        listed.push_back(route);
                    }
                    return result;
                });
            }))
        .unwrap()
        .then(life_.context(), life_([this](RouteImport result) {
            conflicts_ = std::move(result.conflicts);
            HomeController::to().getCheckPointData(1);
            // Returning this future holds the dialog back until the routes are read again; the
            // checkpoint reload before it isn't waited for.
            return RouteController::to().getRouteDataFromDatabase(1);
        }))
        .unwrap()
        .then(
            life_.context(), life_([this] {
                PatrolDialogs::conflictsOf(this, conflicts_, " routes already exist", "Checkpoint Name List",
                    [](const RouteDataList& route) { return std::pair(locationsOf(route), QString()); });
            }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            qDebug() << "Error importing checkpoints: " << e.what();
            RouteController::to().closeLoader2();
            PatrolDialogs::importFailed("route", e);
        }));
}

} // namespace ship

#include "moc_routes_list_screen.cpp"
