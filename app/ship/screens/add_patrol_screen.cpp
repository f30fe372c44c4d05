/*
 * Lets the user name a patrol and pick its routes from RouteController's list. The constructor
 * fills selection_ with the listed routes the patrol already holds, toggle changes it and redraw
 * rebuilds the cards from it, so selection_ is the one record of what is picked. saveData checks
 * the input and passes a copy to PatrolController, as an update for a nonzero id and otherwise as
 * an insert.
 */
#include "ship/screens/add_patrol_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/widgets/common_widget.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_editor_frame.h"

#include <QLineEdit>

namespace ship {

AddPatrolScreen::AddPatrolScreen(PatrolDataList patrol, QWidget* parent)
    : QWidget(parent)
    , patrol_(std::move(patrol))
{
    setObjectName("AddPatrolScreen");
    const PatrolEditorFrame frame
        = PatrolEditorFrame::build(this, { "Add Patrol", QString(), "Patrol Name", "Enter Patrol Name", QString() },
            QString::fromStdString(patrol_.patrolName.value_or("")));
    name_ = frame.name;
    list_ = frame.list;
    for (const RouteDataList& route : RouteController::to().routes) {
        // Matched by id, but the listed route is what goes into selection_, so saving stores its
        // present content rather than the patrol's older copy.
        const bool held = std::any_of(patrol_.routeDataList.begin(), patrol_.routeDataList.end(),
            [&](const RouteDataList& copy) { return copy.routeId == route.routeId; });
        if (held)
            selection_.push_back(route);
    }
    frame.connect(
        this, PatrolController::to(), [this](int row) { toggle(row); }, [this] { saveData(); });
    redraw();
}

void AddPatrolScreen::toggle(int row)
{
    // row can index the controller's routes directly because redraw makes one card per route in
    // the same order; at() throws for a row outside the list.
    PatrolEditorFrame::toggle(selection_, RouteController::to().routes.at(size_t(row)));
    redraw();
}

void AddPatrolScreen::redraw()
{
    std::vector<PatrolCard> cards;
    for (const RouteDataList& route : RouteController::to().routes)
        cards.push_back(PatrolEditorFrame::card(
            QString::fromStdString(route.routeName.value_or("")), {}, PatrolEditorFrame::isPicked(selection_, route)));
    list_->setCards(std::move(cards));
}

void AddPatrolScreen::saveData()
{
    if (name_->text().isEmpty()) {
        ::CommonWidget::commonToast("Please fill the Patrol Name.");
        return;
    }
    PatrolDataList patrol = patrol_;
    patrol.patrolName = name_->text().trimmed().toStdString();
    if (selection_.empty()) {
        ::CommonWidget::commonToast("Please select at least one checkpoint.");
        return;
    }
    patrol.routeDataList = selection_;
    PatrolController& patrols = PatrolController::to();
    if (patrol.patrolId.value_or(0) != 0) {
        patrols.updatePatrolData(patrol);
    } else {
        // Name and routes must both match: a listed patrol with the same name but other routes
        // does not block the insert.
        const bool exists
            = std::any_of(patrols.patrols.begin(), patrols.patrols.end(), [&](const PatrolDataList& listed) {
                  return listed.patrolName == patrol.patrolName
                      && CommonWidget::arePatrolListsEqual(listed.routeDataList, patrol.routeDataList);
              });
        if (exists) {
            ::CommonWidget::commonToast("This patrol already exists");
        } else {
            patrol.patrolId.reset();
            // A new patrol starts inactive, whatever the opened copy said.
            patrol.isStarted = false;
            patrols.insertPatrolData(patrol);
        }
    }
    // Reached after an update, an insert and a found duplicate alike; the two input checks above
    // return with the page still open.
    Navigator::closePage(this, true);
}

} // namespace ship

#include "moc_add_patrol_screen.cpp"
