/*
 * Lets the user name a route and pick its checkpoints from HomeController's list. selection_
 * starts with the listed checkpoints already in the route, toggle changes it, and redraw derives
 * the cards from it. saveData turns the selection into a route and gives it to RouteController; an
 * update also takes in the patrols, because they hold copies of their routes.
 */
#include "ship/screens/add_routes.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/widgets/common_widget.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_editor_frame.h"

#include <QLineEdit>

namespace ship {

AddRoutes::AddRoutes(RouteDataList route, QWidget* parent)
    : QWidget(parent)
    , route_(std::move(route))
{
    setObjectName("AddRoutes");
    const PatrolEditorFrame frame = PatrolEditorFrame::build(this,
        { "Add Route",
            "Green button indicates checkpoint is included in this route. Select to add/remove checkpoint from "
            "route.",
            "Route Name", " Enter RouteName", "No data found" },
        QString::fromStdString(route_.routeName.value_or("")));
    name_ = frame.name;
    list_ = frame.list;
    for (const CheckPointDataList& checkPoint : HomeController::to().checkPoints) {
        // Matched by tag number rather than id, which also works for checkpoint copies without an
        // id, the form RouteDataList::toJson writes. The listed checkpoint, not the route's copy,
        // goes into selection_, so saving picks up its present name and location.
        const bool inRoute = std::any_of(route_.checkPointDataList.begin(), route_.checkPointDataList.end(),
            [&](const CheckPointDataList& copy) { return copy.tagNumber == checkPoint.tagNumber; });
        if (inRoute)
            selection_.push_back(checkPoint);
    }
    frame.connect(
        this, RouteController::to(), [this](int row) { toggle(row); }, [this] { saveData(); });
    redraw();
}

void AddRoutes::toggle(int row)
{
    // The card's row is also the index in HomeController's list, because redraw adds one card per
    // checkpoint in list order. Both must keep the same order, or a tap would pick another
    // checkpoint.
    PatrolEditorFrame::toggle(selection_, HomeController::to().checkPoints.at(size_t(row)));
    redraw();
}

void AddRoutes::redraw()
{
    std::vector<PatrolCard> cards;
    for (const CheckPointDataList& checkPoint : HomeController::to().checkPoints)
        cards.push_back(PatrolEditorFrame::card(QString::fromStdString(checkPoint.checkPointName.value_or("")),
            { QString::fromStdString(checkPoint.location.value_or("")) },
            PatrolEditorFrame::isPicked(selection_, checkPoint)));
    list_->setCards(std::move(cards));
}

void AddRoutes::saveData()
{
    if (name_->text().isEmpty()) {
        ::CommonWidget::commonToast("Please fill the Route Name.");
        return;
    }
    // Works on a copy, so route_ stays as opened when the empty selection below ends the save.
    RouteDataList route = route_;
    route.routeName = name_->text().trimmed().toStdString();
    if (selection_.empty()) {
        ::CommonWidget::commonToast("No Checkpoints Selected");
        return;
    }
    route.checkPointDataList = selection_;
    RouteController& routes = RouteController::to();
    if (route.routeId.value_or(0) != 0) {
        // The follow-up is bound to the controller's lifetime, not the page's, because the page is
        // told to close below without waiting for the update. The patrols are read again
        // afterwards so that their list shows the changed route.
        routes.updateRoutesData(route, PatrolController::to().patrols).then(routes.life().context(), routes.life()([] {
            PatrolController::to().getPatrolDataFromDatabase(1);
        }));
    } else {
        // A route counts as a duplicate when both its name and its checkpoints match a listed one;
        // this is checked for new routes, not for updates.
        const bool exists = std::any_of(routes.routes.begin(), routes.routes.end(), [&](const RouteDataList& listed) {
            return listed.routeName == route.routeName
                && CommonWidget::areListsEqual(listed.checkPointDataList, route.checkPointDataList);
        });
        if (exists) {
            ::CommonWidget::commonToast("This route already exist");
        } else {
            // Turns a missing id into 0, so the insert gets the same value for both forms of "not
            // stored yet".
            route.routeId = 0;
            routes.insertRoutesData(route);
        }
    }
    Navigator::closePage(this, true);
}

} // namespace ship

#include "moc_add_routes.cpp"
