/*
 * Shows the completed runs as cards that can be opened, deleted or exported together.
 * getDataFromDatabase fills shown_, and redraw turns it into cards in the same order, so a card's
 * row number is also the index of its run. A click or the forward action passes that run to the
 * "/ViewPatrolScreen" route. A confirmed deletion goes to the store first and then reloads the
 * list, so shown_ changes only through a read.
 */
#include "ship/screens/view_complete_patrol.h"

#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "ship/constant/patrol_styles.h"
#include "ship/database/database_helper.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/utils/export_to_excel.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"
#include "ship/widgets/patrol_dialogs.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

namespace ship {

ViewCompletePatrol::ViewCompletePatrol(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("ViewCompletePatrol");
    QVBoxLayout* column = PatrolPage::build(this, new CustomAppBar("Completed Patrol"));
    list_ = new PatrolCardList("No Data Found");
    // Thousands of runs: the first cards are measured and drawn before the rest.
    list_->setLayoutMode(QListView::Batched);
    column->addWidget(list_, 1);
    CustomButton* exportButton = PatrolRowButton::rowButton();
    exportButton_ = exportButton;
    column->addWidget(exportButton);
    connect(exportButton, &QPushButton::clicked, this, &ViewCompletePatrol::exportCompletedRows);
    connect(list_, &PatrolCardList::cardClicked, this, [this](int row) {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushNamed("/ViewPatrolScreen", QVariant::fromValue(shown_.at(size_t(row))));
    });
    // redraw gives the cards just the remove and forward actions, so whatever is not remove opens
    // the run, as a click on the card does.
    connect(list_, &PatrolCardList::actionTriggered, this, [this](int row, PatrolCard::Action action) {
        if (action == PatrolCard::remove)
            deletePatrol(row);
        else if (Navigator* navigator = Navigator::of(this))
            navigator->pushNamed("/ViewPatrolScreen", QVariant::fromValue(shown_.at(size_t(row))));
    });
    // shown_ is still empty here, so the page starts without cards and with the export button
    // hidden until the first read arrives.
    redraw();
    // From the event loop: an answer ready at once would otherwise be given inside the constructor,
    // before anyone could hear `loaded`.
    QTimer::singleShot(0, this, &ViewCompletePatrol::getDataFromDatabase);
}

// Runs once after construction and again after a deletion. When the read fails, shown_ and the
// cards stay as they were and loaded is not emitted.
void ViewCompletePatrol::getDataFromDatabase()
{
    // Only the runs' representative rows: the list opens without reading every run row.
    DatabaseHelper::instance()
        .getCompletedRuns()
        .then(life_.context(), life_([this](std::vector<ViewPatrolModal> runs) {
            shown_ = std::move(runs);
            redraw();
            emit loaded();
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& e) { qDebug() << "completed runs not read:" << e.what(); }));
}

// unwrap flattens the future that the export itself returns, and onFailed turns a failed read into
// an empty path, so the caller gets a string rather than the exception.
QFuture<std::string> ViewCompletePatrol::exportCompletedRows()
{
    // shown_ has one row per run, while the workbook needs every row, hence the separate read.
    return DatabaseHelper::instance()
        .getCompletedViewData()
        .then(life_.context(), life_([](std::vector<ViewPatrolModal> rows) {
            return ExportToExcel::exportViewData(rows, "CompletedPatrols");
        }))
        .unwrap()
        .onFailed(life_.context(),
            life_(
                [](const std::exception& e) {
                    qDebug() << "completed rows not read:" << e.what();
                    return std::string();
                },
                [] { return std::string(); }));
}

// Has to follow every change of shown_, because card rows are used as indexes into it. A run
// without a start time shows "..." in its place.
void ViewCompletePatrol::redraw()
{
    std::vector<PatrolCard> cards;
    for (const ViewPatrolModal& run : shown_)
        cards.push_back(PatrolCard { QString("Patrol:  ") + QString::fromStdString(run.patrol),
            { QString("Start Time:  ")
                + (run.selectedDateAndTime.empty() ? QString("...")
                                                   : QString::fromStdString(run.selectedDateAndTime)) },
            { PatrolCard::remove, PatrolCard::forward } });
    list_->setCards(std::move(cards));
    exportButton_->setVisible(!shown_.empty());
}

void ViewCompletePatrol::deletePatrol(int index)
{
    // A copy, because the list may be reloaded while the dialog is open and the index could then
    // mean another run.
    const ViewPatrolModal run = shown_.at(size_t(index));
    PatrolDialogs::message(
        this, "Confirm Delete", "Are you sure you want to delete this patrol?", { "Cancel", "Delete" })
        .then(life_.context(), life_([this, run](QVariant pressed) {
            // The answer is the position in the button list: 0 is Cancel, 1 is Delete. An invalid
            // answer also leaves the run alone.
            if (!pressed.isValid() || pressed.toInt() != 1)
                return;
            DatabaseHelper::instance()
                .deleteViewDataById(run)
                .then(life_.context(), life_([this](int deleted) {
                    // With 0 rows deleted the cards are still right, so nothing is read again.
                    if (deleted > 0)
                        getDataFromDatabase();
                }))
                .onFailed(life_.context(), life_([](const std::exception& e) {
                    qDebug() << "run not deleted:" << e.what();
                    ::CommonWidget::commonToast(
                        QStringLiteral("The patrol could not be deleted: %1").arg(QString::fromUtf8(e.what())));
                }));
        }));
}

} // namespace ship

#include "moc_view_complete_patrol.cpp"
