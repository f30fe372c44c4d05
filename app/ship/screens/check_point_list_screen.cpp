/*
 * Shows the checkpoints held by HomeController as cards and carries out what the user does with
 * them. Adding and editing open the editor page, deleting first searches the routes for the tag,
 * and importing filters a text file against the known tags before it stores anything. The screen
 * keeps no checkpoint list of its own: cards are built in the controller's order, so a card's row
 * is also an index into that list. After a delete or an import the controller is asked to reload
 * instead of the cards being changed here.
 */
#include "ship/screens/check_point_list_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "platform/services/file_picker.h"
#include "ship/constant/patrol_styles.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/utils/export_to_excel.h"
#include "ship/utils/text_list_file.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"
#include "ship/widgets/patrol_list_frame.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <set>

namespace ship {

CheckPointListScreen::CheckPointListScreen(std::optional<LoginUserDetail> user, QWidget* parent)
    : QWidget(parent)
    , user_(std::move(user))
{
    setObjectName("CheckPointListScreen");
    const PatrolListFrame frame = PatrolListFrame::build(
        this, { "CheckPoints", "Add CheckPoint", "No CheckPoints Found", "Import CheckPoint", "Export CheckPoint" });
    list_ = frame.list;

    // A new checkpoint goes through the same editor as an existing one, starting with id 0, a
    // blank location and a blank tag; the name is left unset.
    connect(frame.add, &QPushButton::clicked, this, [this] {
        CheckPointDataList fresh;
        fresh.checkPointId = 0;
        fresh.location = "";
        fresh.tagNumber = "";
        openEditor(fresh);
    });
    // The row counts cards, and it works as an index only while the cards match the controller's
    // list. at() throws for a row past the end instead of reading beyond it.
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action action) {
        if (action == PatrolCard::edit)
            openEditor(HomeController::to().checkPoints.at(size_t(row)));
        else if (action == PatrolCard::remove)
            deleteCheckPoint(row);
    });
    frame.connect(
        this, life_, "CheckPoints", [] { return PatrolListFrame::asJsonList(HomeController::to().checkPoints); },
        [this](const std::string& path) { return importTextCheckPointsFromFile(path); }, HomeController::to(),
        [this] { redraw(); });
    // The first draw shows what the controller already holds; later ones come through the callback
    // handed to the frame.
    redraw();
}

void CheckPointListScreen::redraw()
{
    // The whole set is rebuilt on each call. No entry may be skipped or reordered here, since edit
    // and delete look the checkpoint up by card position.
    std::vector<PatrolCard> cards;
    for (const CheckPointDataList& checkPoint : HomeController::to().checkPoints) {
        cards.push_back(PatrolCard { QString::fromStdString(checkPoint.location.value_or("")),
            { QString::fromStdString(checkPoint.checkPointName.value_or("")),
                QString::fromStdString(checkPoint.tagNumber.value_or("")) },
            { PatrolCard::edit, PatrolCard::remove } });
    }
    list_->setCards(std::move(cards));
}

void CheckPointListScreen::openEditor(const CheckPointDataList& checkPoint)
{
    // Without a navigator above this widget the request is dropped.
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed("/AddCheckPointScreen", QVariant::fromValue(CheckPointArgument { checkPoint, user_ }));
}

// Routes hold copies of their checkpoints, so use is found by comparing tags, not ids. Two unset
// tags also compare equal, so a checkpoint without a tag is refused when a route holds one without
// a tag.
void CheckPointListScreen::deleteCheckPoint(int row)
{
    HomeController& home = HomeController::to();
    const CheckPointDataList checkPoint = home.checkPoints.at(size_t(row));
    home.startLoader2();
    for (const RouteDataList& route : RouteController::to().routes) {
        for (const CheckPointDataList& copy : route.checkPointDataList) {
            if (copy.tagNumber == checkPoint.tagNumber) {
                // This path returns before any reload is asked for, so the loader started above
                // has to be closed here.
                home.closeLoader2();
                ::CommonWidget::commonToast("This tag is already used in routes");
                return;
            }
        }
    }
    // Bound to the controller's lifetime and not to life_, so the list is still reloaded when this
    // screen is closed while the delete runs.
    home.deleteCheckPoint(checkPoint.checkPointId).then(home.life().context(), home.life()([&home] {
        home.getCheckPointData(1);
    }));
}

QFuture<void> CheckPointListScreen::importTextCheckPointsFromFile(const std::string& path)
{
    HomeController& home = HomeController::to();
    home.startLoader2();
    // The dialog shows this list after the import, so entries from an earlier file must go first.
    conflicts_.clear();
    // An unset tag is entered as the text "null". All checkpoints without a tag therefore count as
    // one tag, and at most one of them can be imported.
    std::set<std::string> listed;
    for (const CheckPointDataList& checkPoint : home.checkPoints)
        listed.insert(checkPoint.tagNumber.value_or("null"));
    return TextListFile::readList<CheckPointDataList>(path, "checkpoints")
        .then(
            life_.context(), life_([this, listed](std::vector<CheckPointDataList> imported) mutable {
                // With A listed and a file holding A, B, B, the first B goes to fresh, while A and
                // the second B become conflicts.
                std::vector<CheckPointDataList> fresh;
                for (CheckPointDataList& checkPoint : imported) {
                    // A tag already listed, or met earlier in the same file, would make two checkpoints
                    // of one tag.
                    if (!listed.insert(checkPoint.tagNumber.value_or("null")).second) {
                        conflicts_.push_back(checkPoint);
                        continue;
                    }
                    // The id read from the file is dropped, so it cannot be taken for the id of a
                    // checkpoint already stored here.
                    checkPoint.checkPointId.reset();
                    fresh.push_back(checkPoint);
                }
                // One transaction covers all new checkpoints, so a failure on one stores none. It
                // returns a future, which unwrap flattens so that the next step waits for the
                // store.
                return DatabaseHelper::runInTransaction([fresh](SQLite::Database& db) {
                    for (const CheckPointDataList& checkPoint : fresh)
                        patrol_statements::saveCheckPoint(db, checkPoint);
                });
            }))
        .unwrap()
        .then(
            life_.context(), life_([this] {
                HomeController::to().getCheckPointData(1);
                PatrolDialogs::conflictsOf(
                    this, conflicts_, " tags are already added", QString(), [](const CheckPointDataList& checkPoint) {
                        return std::pair(QString::fromStdString(checkPoint.location.value_or("")),
                            QString::fromStdString(checkPoint.tagNumber.value_or("")));
                    });
            }))
        .onFailed(life_.context(), life_([](const std::exception& e) {
            // A failure in reading, filtering or storing skips the reload step and lands here, so
            // the loader is closed here as well.
            HomeController::to().closeLoader2();
            PatrolDialogs::importFailed("checkpoint", e);
        }));
}

} // namespace ship

#include "moc_check_point_list_screen.cpp"
