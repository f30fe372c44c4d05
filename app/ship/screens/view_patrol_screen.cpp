/*
 * Shows the scanned checkpoints of one completed run and exports them. The constructor builds the
 * page and then starts getSavedData, which looks the run up by patrol name and start time. When
 * the rows arrive they become cards, stay in rows_ for the export, and the stack switches from the
 * loading page to the list.
 */
#include "ship/screens/view_patrol_screen.h"

#include "ship/constant/patrol_styles.h"
#include "ship/database/database_helper.h"
#include "ship/utils/export_to_excel.h"
#include "ship/widgets/patrol_card_list.h"
#include "ship/widgets/patrol_controls.h"

#include <QDebug>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace ship {

ViewPatrolScreen::ViewPatrolScreen(ViewPatrolModal run, QWidget* parent)
    : QWidget(parent)
    , run_(std::move(run))
{
    setObjectName("ViewPatrolScreen");
    QVBoxLayout* column = PatrolPage::build(this, new CustomAppBar("View Patrol"));
    pages_ = PatrolPage::loadingPages(column);

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        PatrolPage::label(QString("Patrol Name:  ") + QString::fromStdString(run_.patrol), PatrolText::label(this)));
    layout->addWidget(PatrolPage::label(
        QString("Start Time:  ") + QString::fromStdString(run_.selectedDateAndTime), PatrolText::label(this)));
    list_ = new PatrolCardList(QString());
    layout->addWidget(list_, 1);
    CustomButton* exportButton = PatrolRowButton::rowButton();
    layout->addWidget(exportButton);
    // rows_ is read at the click, not when the button is connected, since it is still empty at
    // that point.
    connect(exportButton, &QPushButton::clicked, this, [this] { ExportToExcel::exportViewData(rows_, "ViewPatrols"); });
    pages_->addWidget(page);
    // Comes last because its answer uses both list_ and pages_.
    getSavedData();
}

void ViewPatrolScreen::getSavedData()
{
    DatabaseHelper::instance()
        .getViewDataByID(run_.patrol, run_.selectedDateAndTime)
        .then(life_.context(), life_([this](std::vector<ViewPatrolModal> rows) {
            std::vector<PatrolCard> cards;
            for (ViewPatrolModal& row : rows) {
                // A checkpoint that was never scanned has no tag time. It is left out of rows_
                // too, so the workbook holds the same rows as the list.
                if (row.tagTime.empty())
                    continue;
                PatrolCard card { QString::fromStdString(row.CPId), {}, {} };
                card.rows.push_back({ QString::fromStdString(row.location), QString::fromStdString(row.tagTime), {} });
                cards.push_back(std::move(card));
                // The move comes after the card has taken its texts, as it may leave the row
                // empty. Rows are appended without clearing rows_, so this relies on getSavedData
                // running once per screen.
                rows_.push_back(std::move(row));
            }
            list_->setCards(std::move(cards));
            // The state is complete before loaded is emitted, so a listener can read rows() and
            // isLoading() at once.
            loading_ = false;
            pages_->setCurrentIndex(1);
            emit loaded();
        }))
        .onFailed(
            life_.context(), life_([](const std::exception& e) { qDebug() << "run rows not read:" << e.what(); }));
}

} // namespace ship

#include "moc_view_patrol_screen.cpp"
