#include "ship/screens/add_patrol_screen.h"

#include "platform/loading_overlay.h"
#include "platform/navigator.h"
#include "platform/toast.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/widgets/common_widget.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ship {

AddPatrolScreen::AddPatrolScreen(PatrolDataList patrol, QWidget* parent)
    : QWidget(parent)
    , patrol_(std::move(patrol))
{
    setObjectName("AddPatrolScreen");
    QVBoxLayout* column = PatrolPage::build(this, new CustomAppBar("Add Patrol"));
    column->addWidget(PatrolPage::label("Patrol Name", PatrolText::label(this)));
    name_ = Utils::showEditField("Enter Patrol Name", QString::fromStdString(patrol_.patrolName.value_or("")));
    column->addWidget(name_);
    list_ = new PatrolCardList(QString());
    column->addWidget(list_, 1);
    auto* save = new CustomButton("Save", ButtonTxtStyle::buttonTextStyle());
    column->addWidget(save);

    for (const RouteDataList& route : RouteController::to().routes) {
        const bool held = std::any_of(patrol_.routeDataList.begin(), patrol_.routeDataList.end(),
            [&](const RouteDataList& copy) { return copy.routeId == route.routeId; });
        if (held)
            selection_.push_back(route);
    }
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action) { toggle(row); });
    connect(list_, &PatrolCardList::cardClicked, this, &AddPatrolScreen::toggle);
    connect(save, &QPushButton::clicked, this, &AddPatrolScreen::saveData);
    PatrolController::to().loader2.listen(this, [this](const bool& busy) { LoadingOverlay::setBusy(this, busy); });
    redraw();
}

bool AddPatrolScreen::isSelected(const RouteDataList& route) const
{
    return std::find(selection_.begin(), selection_.end(), route) != selection_.end();
}

void AddPatrolScreen::toggle(int row)
{
    const RouteDataList& route = RouteController::to().routes.at(size_t(row));
    auto found = std::find(selection_.begin(), selection_.end(), route);
    if (found == selection_.end())
        selection_.push_back(route);
    else
        selection_.erase(found);
    redraw();
}

void AddPatrolScreen::redraw()
{
    std::vector<PatrolCard> cards;
    for (const RouteDataList& route : RouteController::to().routes) {
        const bool selected = isSelected(route);
        PatrolCard card { QString::fromStdString(route.routeName.value_or("")), {},
            { selected ? PatrolCard::checkOn : PatrolCard::checkOff } };
        card.selected = selected;
        cards.push_back(std::move(card));
    }
    list_->setCards(std::move(cards));
}

void AddPatrolScreen::saveData()
{
    if (name_->text().isEmpty()) {
        Toast::show("Please fill the Patrol Name.");
        return;
    }
    PatrolDataList patrol = patrol_;
    patrol.patrolName = name_->text().trimmed().toStdString();
    if (selection_.empty()) {
        Toast::show("Please select at least one checkpoint.");
        return;
    }
    patrol.routeDataList = selection_;
    PatrolController& patrols = PatrolController::to();
    if (patrol.patrolId.value_or(0) != 0) {
        patrols.updatePatrolData(patrol);
    } else {
        const bool exists
            = std::any_of(patrols.patrols.begin(), patrols.patrols.end(), [&](const PatrolDataList& listed) {
                  return listed.patrolName == patrol.patrolName
                      && CommonWidget::arePatrolListsEqual(listed.routeDataList, patrol.routeDataList);
              });
        if (exists) {
            Toast::show("This patrol already exists");
        } else {
            patrol.patrolId.reset();
            patrol.isStarted = false;
            patrols.insertPatrolData(patrol);
        }
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pop(true);
}

} // namespace ship
