#include "app/ui/containers/container_screens_fixture.h"

#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "platform/services/system_color_scheme.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "ui/reports/report_list_screen.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/report_table_view.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>

// Set VANTREL_GRAB_DIR to a folder to get the report list and its dialogs as PNG, light and dark.

namespace {

class ReportListGrabs : public ContainerScreensFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        ContainerScreensFixture::SetUp();
        navigator.resize(900, 1300);
    }
    void TearDown() override
    {
        ContainerScreensFixture::TearDown();
        restoreSystemLook();
    }

    QImage save(QWidget* widget, const QString& name)
    {
        QTest::qWait(60);
        for (QPushButton* button : widget->findChildren<QPushButton*>()) {
            if (!button->isVisibleTo(widget) || button->text().isEmpty())
                continue;
            const int needed = button->fontMetrics().size(0, button->text()).width();
            EXPECT_LE(needed, button->width()) << name.toStdString() << ": " << button->text().toStdString();
        }
        return grabScreen(widget, name + (dark ? "_dark" : "_light"));
    }

    bool dark = false;
};

TEST_P(ReportListGrabs, ScreenWithOpenTilesAndDialogs)
{
    preferences().setStringList(
        PreferenceKeys::newReportData, { "2024-03-05", "9:5", "25.00", "28.00", "05-03-2024 14:07:09" });
    preferences().setString(PreferenceKeys::selectedFormFormat, "Data export to excel");
    preferences().setString(PreferenceKeys::selectedFormFormatForHistoryReport, "OPS-CONT-07 to excel");
    const char* containers[] { "MSKU2048123", "TEMU5566778", "CAIU1122334" };
    for (int i = 0; i < 3; ++i) {
        for (const char* date : { "2024-03-05", "2024-03-04" }) {
            TempDataModel row;
            row.containerNo = containers[i];
            row.reportDate = date;
            row.reportTime = "9:5";
            row.stowagePosition = std::string("0101") + char('8' - i) + "2";
            row.POL = "NLRTM";
            row.POD = "SGSIN";
            row.commodity = "Frozen fish";
            row.setTemp = "-18.0";
            row.loadingTemp = "-18.5";
            row.DAT = i == 1 ? "-18.6" : "-18.2";
            row.RAT = i == 2 ? "-16.9" : "-17.8";
            row.userName = "A. Officer";
            if (i != 2)
                row.createdTempReportDate = "05-03-2024 09:10:00";
            row.haveInputAlerts = i == 1 ? 0 : 1;
            SqlHelperVoyage::createTempReport(row).waitForFinished();
        }
    }
    auto* screen = new ReportListScreen(3, 2);
    shown(screen);
    ASSERT_TRUE(waitFor([&] { return screen->openReportIds().size() == 3 && screen->groups().history.size() == 6; }));
    for (CollapsibleSection* tile : { screen->recentTile(), screen->historyTile(), screen->filterTile() })
        tile->setExpanded(true);
    screen->chooseFilter("Input Alerts");
    ASSERT_TRUE(waitFor([&] { return !screen->isBusy() && screen->filteredIds().size() == 2; }));
    auto* history = static_cast<ReportTableModel*>(screen->historyTable()->model());
    ASSERT_TRUE(waitFor([&] { return history->isPageLoaded(0); }));
    const QImage image = save(&navigator, "report_list_screen");

    // The unstamped row of the history is shaded grey; a stamped one is not.
    ReportTableView* table = screen->historyTable();
    const QRect unstamped = table->visualRect(history->index(4, 1));
    const QRect stamped = table->visualRect(history->index(0, 1));
    auto pixelAt = [&](const QRect& cell) {
        const QPoint inTable = table->viewport()->mapTo(&navigator, cell.topLeft() + QPoint(3, 3));
        return image.pixelColor(inTable * image.devicePixelRatio());
    };
    EXPECT_NE(colourText(pixelAt(unstamped)), colourText(pixelAt(stamped)));

    // The alert colour of the DAT and RAT cells, scrolled into view in every table.
    int alertCells = 0;
    for (ReportTableView* view : { screen->recentTable(), screen->historyTable(), screen->filterTable() }) {
        QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->headerData(column, Qt::Horizontal).toString() == "DAT")
                view->scrollTo(model->index(0, column));
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                alertCells += model->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color()
                    == ColorConst::of(ColorRole::alertText, dark);
    }
    EXPECT_GT(alertCells, 0) << "the rows hold readings an alert rule marks";
    save(&navigator, "report_list_alert_cells");

    // Equal counts: the counts line in the primary text colour.
    auto* equal = new ReportListScreen(3, 3);
    shown(equal);
    ASSERT_TRUE(waitFor([&] { return equal->openReportIds().size() == 3; }));
    equal->recentTile()->setExpanded(true);
    save(&navigator, "report_list_counts_equal");
    navigator.pop();

    screen->updatePopup(screen->openReportIds().front());
    ASSERT_TRUE(ModalDialog::topmost());
    save(ModalDialog::topmost(), "report_list_row_options");
    save(&navigator, "report_list_row_options_window");
    pressDialogButton("Cancel");
    QTest::qWait(20);

    screen->chooseFilter("By Date");
    ASSERT_TRUE(ModalDialog::topmost());
    save(&navigator, "report_list_by_date");
    pressDialogButton("Cancel");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ReportListGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Dark" : "Light"; });

} // namespace
