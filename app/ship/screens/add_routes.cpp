#include "ship/screens/add_routes.h"

#include "platform/loading_overlay.h"
#include "platform/navigator.h"
#include "platform/toast.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/widgets/common_widget.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ship {

AddRoutes::AddRoutes(RouteDataList route, QWidget* parent)
    : QWidget(parent)
    , route_(std::move(route))
{
    setObjectName("AddRoutes");
    QVBoxLayout* column = PatrolPage::build(this, new CustomAppBar("Add Route"));
    column->addWidget(PatrolPage::label(
        "Green button indicates checkpoint is included in this route. Select to add/remove checkpoint from route.",
        PatrolText::cardDetail(this)));
    column->addWidget(PatrolPage::label("Route Name", PatrolText::label(this)));
    name_ = Utils::showEditField(" Enter RouteName", QString::fromStdString(route_.routeName.value_or("")));
    column->addWidget(name_);
    list_ = new PatrolCardList("No data found");
    column->addWidget(list_, 1);
    auto* save = new CustomButton("Save", ButtonTxtStyle::buttonTextStyle());
    column->addWidget(save);

    for (const CheckPointDataList& checkPoint : HomeController::to().checkPoints) {
        const bool inRoute = std::any_of(route_.checkPointDataList.begin(), route_.checkPointDataList.end(),
            [&](const CheckPointDataList& copy) { return copy.tagNumber == checkPoint.tagNumber; });
        if (inRoute)
            selection_.push_back(checkPoint);
    }
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action) { toggle(row); });
    connect(list_, &PatrolCardList::cardClicked, this, &AddRoutes::toggle);
    connect(save, &QPushButton::clicked, this, &AddRoutes::saveData);
    RouteController::to().loader2.listen(this, [this](const bool& busy) { LoadingOverlay::setBusy(this, busy); });
    redraw();
}

void AddRoutes::toggle(int row)
{
    const CheckPointDataList& checkPoint = HomeController::to().checkPoints.at(size_t(row));
    auto found = std::find(selection_.begin(), selection_.end(), checkPoint);
    if (found == selection_.end())
        selection_.push_back(checkPoint);
    else
        selection_.erase(found);
    redraw();
}

void AddRoutes::redraw()
{
    std::vector<PatrolCard> cards;
    for (const CheckPointDataList& checkPoint : HomeController::to().checkPoints) {
        const bool selected = std::find(selection_.begin(), selection_.end(), checkPoint) != selection_.end();
        PatrolCard card { QString::fromStdString(checkPoint.checkPointName.value_or("")),
            { QString::fromStdString(checkPoint.location.value_or("")) },
            { selected ? PatrolCard::checkOn : PatrolCard::checkOff } };
        card.selected = selected;
        cards.push_back(std::move(card));
    }
    list_->setCards(std::move(cards));
}

void AddRoutes::saveData()
{
    if (name_->text().isEmpty()) {
        Toast::show("Please fill the Route Name.");
        return;
    }
    RouteDataList route = route_;
    route.routeName = name_->text().trimmed().toStdString();
    if (selection_.empty()) {
        Toast::show("No Checkpoints Selected");
        return;
    }
    route.checkPointDataList = selection_;
    RouteController& routes = RouteController::to();
    if (route.routeId.value_or(0) != 0) {
        routes.updateRoutesData(route, PatrolController::to().patrols).then(&routes, [] {
            PatrolController::to().getPatrolDataFromDatabase(1);
        });
    } else {
        const bool exists = std::any_of(routes.routes.begin(), routes.routes.end(), [&](const RouteDataList& listed) {
            return listed.routeName == route.routeName
                && CommonWidget::areListsEqual(listed.checkPointDataList, route.checkPointDataList);
        });
        if (exists) {
            Toast::show("This route already exist");
        } else {
            route.routeId = 0;
            routes.insertRoutesData(route);
        }
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pop(true);
}

} // namespace ship
