/*
 * Draws the controller's patrols as cards and turns presses on them into controller calls or page
 * changes. PatrolController holds the list itself; the screen keeps just the conflicts of the last
 * import. A row number from the list widget doubles as an index into the controller's vector,
 * because the cards are made in that order. An import runs in steps that each wait for the one
 * before: read the file, store it in one transaction, reload, then report the patrols that were
 * already there.
 */
#include "ship/screens/patrol_list_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/file_picker.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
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

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <set>

namespace ship {

namespace {
// An unnamed route still adds an empty entry, so the routes A, unnamed and B give "A, , B".
QString routeNamesOf(const PatrolDataList& patrol)
{
    QStringList names;
    for (const RouteDataList& route : patrol.routeDataList)
        names << QString::fromStdString(route.routeName.value_or(""));
    return names.join(", ");
}
} // namespace

PatrolListScreen::PatrolListScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("PatrolListScreen");
    const PatrolListFrame frame
        = PatrolListFrame::build(this, { "Patrols", "Add Patrol", QString(), "Import Patrols", "Export Patrols" },
            PatrolPage::label("Tap the checkbox to activate or deactivate patrol", PatrolText::cardDetail(this)));
    list_ = frame.list;

    connect(frame.add, &QPushButton::clicked, this, &PatrolListScreen::addPatrol);
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action action) {
        PatrolController& patrols = PatrolController::to();
        switch (action) {
        // Both actions are faces of one checkbox, so either press flips the current state instead
        // of setting a fixed one.
        case PatrolCard::checkOn:
        case PatrolCard::checkOff:
            toggleActive(row);
            break;
        case PatrolCard::edit:
            // The patrol is looked up at the moment of the press; at() throws for a row outside
            // the vector, where [] would read past its end.
            if (Navigator* navigator = Navigator::of(this))
                navigator->pushNamed("/AddPatrolScreen", QVariant::fromValue(patrols.patrols.at(size_t(row))));
            break;
        case PatrolCard::remove:
            patrols.deletePatrol(patrols.patrols.at(size_t(row)).patrolId);
            break;
        case PatrolCard::forward:
            openPatrol(row);
            break;
        }
    });
    connect(list_, &PatrolCardList::cardClicked, this, &PatrolListScreen::openPatrol);
    frame.connect(
        this, life_, "Patrols", [] { return PatrolListFrame::asJsonList(PatrolController::to().patrols); },
        [this](const std::string& path) { return importTextPatrolsFromFile(path); }, PatrolController::to(),
        [this] { redraw(); });
    // Shows what the controller already holds, without waiting for its next change.
    redraw();
}

// Makes one card per patrol and neither skips nor sorts: otherwise edit, remove and start would
// act on a different patrol than the one pressed.
void PatrolListScreen::redraw()
{
    std::vector<PatrolCard> cards;
    for (const PatrolDataList& patrol : PatrolController::to().patrols) {
        const bool active = patrol.isStarted.value_or(false);
        PatrolCard card { QString::fromStdString(patrol.patrolName.value_or("")),
            { active ? "Active" : "Inactive", "Routes:", routeNamesOf(patrol), "Start/View" },
            { active ? PatrolCard::checkOn : PatrolCard::checkOff, PatrolCard::edit, PatrolCard::remove,
                PatrolCard::forward } };
        card.titleHighlighted = active;
        cards.push_back(std::move(card));
    }
    list_->setCards(std::move(cards));
}

// Flips the entry inside the controller's own vector through a reference, so redraw() already sees
// the new state and the card changes before the write is asked for. An unset isStarted counts as
// false, so its first press makes it true.
void PatrolListScreen::toggleActive(int index)
{
    PatrolController& patrols = PatrolController::to();
    PatrolDataList& patrol = patrols.patrols.at(size_t(index));
    patrol.isStarted = !patrol.isStarted.value_or(false);
    redraw();
    patrols.updatePatrolData(patrol);
}

void PatrolListScreen::openPatrol(int index)
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed(
            "/StartSelectPatrol", QVariant::fromValue(PatrolController::to().patrols.at(size_t(index))));
}

void PatrolListScreen::addPatrol()
{
    // With 19 patrols the form still opens; with 20 the toast appears instead.
    if (PatrolController::to().patrols.size() >= maxPatrols) {
        ::CommonWidget::commonToast("Allowed upto 20 patrols");
        return;
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed("/AddPatrolScreen", QVariant::fromValue(PatrolDataList { 0, "", {}, false }));
}

// The returned future also finishes normally after a std::exception, since the last handler turns
// that into a dialog; a caller can't tell failure from success by it.
QFuture<void> PatrolListScreen::importTextPatrolsFromFile(const std::string& path)
{
    conflicts_.clear();
    std::set<std::string> knownTags;
    for (const auto& [tag, checkPoint] : HomeController::to().checkPointsByTag)
        knownTags.insert(tag);
    std::set<std::string> knownRoutes;
    for (const RouteDataList& route : RouteController::to().routes)
        knownRoutes.insert(route.routeName.value_or(""));
    // Tags, route names and patrols are copied up front, so the transaction compares against this
    // snapshot and doesn't read the controllers.
    std::vector<PatrolDataList> listed = PatrolController::to().patrols;
    return TextListFile::readList<PatrolDataList>(path, "patrols")
        .then(
            life_.context(), life_([knownTags, knownRoutes, listed](std::vector<PatrolDataList> imported) mutable {
                return DatabaseHelper::runInTransaction([=](SQLite::Database& db) mutable {
                    std::vector<PatrolDataList> conflicts;
                    for (const PatrolDataList& patrol : imported) {
                        for (const RouteDataList& route : patrol.routeDataList) {
                            patrol_imports::saveNewCheckPoints(db, route, knownTags);
                            // insert() reports true just for a name not met before, so a new route
                            // shared by two patrols of the file is stored once. The name alone
                            // decides here, not the checkpoints.
                            if (knownRoutes.insert(route.routeName.value_or("")).second)
                                patrol_statements::saveRoutes(db, route);
                        }
                        // A duplicate needs the same name and equal routes; the same name with
                        // other routes is stored as a further patrol. The test comes after the
                        // checkpoints and routes, so those are stored even for a patrol that ends
                        // up as a conflict.
                        const bool exists = std::any_of(listed.begin(), listed.end(), [&](const PatrolDataList& p) {
                            return p.patrolName == patrol.patrolName
                                && CommonWidget::arePatrolListsEqual(p.routeDataList, patrol.routeDataList);
                        });
                        if (exists) {
                            conflicts.push_back(patrol);
                            continue;
                        }
                        patrol_statements::savePatrol(db, patrol);
                        // Lets later entries be compared with this one: a patrol listed twice in
                        // the file is saved once and reported once as a conflict.
                        listed.push_back(patrol);
                    }
                    return conflicts;
                });
            }))
        .unwrap()
        .then(life_.context(), life_([this](std::vector<PatrolDataList> conflicts) {
            conflicts_ = std::move(conflicts);
            HomeController::to().getCheckPointData(1);
            RouteController::to().getRouteDataFromDatabase(1);
            // Just this reload is returned, so the dialog below waits for the patrols but not for
            // the two reloads started before it.
            return PatrolController::to().getPatrolDataFromDatabase(1);
        }))
        .unwrap()
        .then(
            life_.context(), life_([this] {
                PatrolDialogs::conflictsOf(this, conflicts_, " patrols already exist", "Checkpoint Name List",
                    [](const PatrolDataList& patrol) { return std::pair(routeNamesOf(patrol), QString()); });
            }))
        .onFailed(life_.context(), life_([](const std::exception& e) { PatrolDialogs::importFailed("patrol", e); }));
}

} // namespace ship

#include "moc_patrol_list_screen.cpp"
