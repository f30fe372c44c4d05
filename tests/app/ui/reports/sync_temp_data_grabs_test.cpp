/*
 * Draws the temp data sync screen and its two dialogs offscreen in both looks and checks sample
 * pixels of the result. A parameterised fixture sets the look, builds a 1000 by 760 window and
 * turns widgets into images. The single test body then walks one screen through its states in
 * order: closed, busy, opened with an imported file, and exporting. Later steps lean on earlier
 * ones, since the rows stored at the start decide which imported readings count as already
 * present.
 */
#include "app/ui/alarms_spares/spares_screen_fixture.h"

#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "logic/reports/readings_exchange_workbook.h"
#include "platform/services/system_color_scheme.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/alarms_spares/sync_spares_inventory_section.h"
#include "ui/reports/sync_readings_table.h"
#include "ui/reports/sync_temp_data_screen.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Set VANTREL_GRAB_DIR to a folder to get "Sync temp & spares" and its two dialogs as PNG, light and
// dark. Each grab also checks that it is drawn in the look it was given.

namespace {

// The bool parameter is the look: true for dark, false for light.
class SyncTempDataGrabs : public SparesScreenFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        // The look goes on before the base set-up and before the test body builds its screen, and
        // TearDown undoes the two in the opposite order.
        applyLook(dark);
        SparesScreenFixture::SetUp();
        window.resize(1000, 760);
        layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    void TearDown() override
    {
        SparesScreenFixture::TearDown();
        restoreSystemLook();
    }

    // Negative probe coordinates count back from the right or bottom edge: QPoint(6, -6) on an
    // image 760 high reads the pixel at (6, 754). Dark must come out below 110 and light above
    // 150, so a mid grey passes in neither look.
    QImage save(QWidget* widget, const QString& name, QPoint probe)
    {
        runQueuedEvents();
        const QImage image = grabInLook(widget, name, dark);
        EXPECT_FALSE(image.isNull());
        const QPoint at(probe.x() >= 0 ? probe.x() : image.width() + probe.x(),
            probe.y() >= 0 ? probe.y() : image.height() + probe.y());
        const int lightness = image.pixelColor(at).lightness();
        if (dark)
            EXPECT_LT(lightness, 110) << name.toStdString();
        else
            EXPECT_GT(lightness, 150) << name.toStdString();
        return image;
    }

    // Without the stamp the creation date stays unset.
    static TempDataModel reading(const char* container, const char* time, bool stamped)
    {
        TempDataModel r;
        r.containerNo = container;
        r.reportDate = "2024-03-05";
        r.reportTime = time;
        r.stowagePosition = "010482";
        r.POL = "NLRTM";
        r.POD = "SGSIN";
        r.commodity = "Bananas";
        r.setTemp = "13.3";
        r.loadingTemp = "13.5";
        r.DAT = "13.1";
        r.RAT = "14.0";
        r.userName = "First Officer";
        if (stamped)
            r.createdTempReportDate = "05-03-2024 09:05:00";
        return r;
    }

    bool dark = false;
    QVBoxLayout* layout = nullptr;
};

TEST_P(SyncTempDataGrabs, screenWithTheImportedTableAndBothDialogs)
{
    for (const TempDataModel& r : { reading("MSCU1234567", "9:5", true), reading("TGHU7654321", "9:5", true) })
        await(SqlHelperVoyage::createTempReport(r));
    auto* screen = new SyncTempDataScreen(std::nullopt);
    layout->addWidget(screen);
    const QImage closed = save(&window, "sync_temp_closed", QPoint(6, -6));

    // Busy, the overlay dims the whole screen, the app bar and its back arrow with it.
    screen->showLoader();
    runQueuedEvents();
    // The busy image is compared with the closed one at the same point, so the check needs the
    // drop of more than 20 to come from the overlay and holds in both looks.
    const QImage busy = grabInLook(&window, "sync_temp_busy", dark);
    const QPoint onBar(window.width() / 2, 28);
    EXPECT_LT(busy.pixelColor(onBar).lightness(), closed.pixelColor(onBar).lightness() - 20);
    screen->closeLoader();

    screen->readingsSection()->setExpanded(true);
    screen->sparesSection()->section()->setExpanded(true);
    int switches = 0;
    // MSCU1234567 matches a stored reading in container, date and time, so it raises the dialog
    // about equal reports. The two CAIU readings are new, which makes 2 stored + 2 new = 4 rows in
    // the table.
    const std::vector<char> bytes
        = readings_exchange::writeWorkbook({ reading("MSCU1234567", "9:5", true), reading("CAIU1111111", "9:5", true),
                                               reading("CAIU2222222", "9:5", true) },
            std::nullopt, {}, switches);
    pickNext(writeFile("exchange.xlsx", std::string(bytes.begin(), bytes.end())));
    screen->pickExcelFileFromGallery();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    QWidget* same = topDialog();
    EXPECT_EQ(same->objectName(), "sameTempReportDialog");
    save(same, "same_temp_report_dialog", QPoint(40, -6));
    // The dialog has to be gone before the wait for the export dialog further down, or that wait
    // would end at once on this one.
    finishDialog(same);
    QApplication::processEvents();

    // Stored rows first, then the two imported ones, shaded.
    SyncReadingsTable* table = screen->readingsTable();
    ASSERT_EQ(table->rowCountShown(), 4);
    const QImage page = save(&window, "sync_temp_open", QPoint(6, -6));
    const QPoint origin = table->viewport()->mapTo(&window, QPoint(0, 0));
    const int x = origin.x() + table->columnViewportPosition(0) + 4;
    // Row and column positions are relative to the viewport, so its origin in the window is added
    // to reach the page image. The 4 pixel inset aims at the cell's background near its corner,
    // away from the border.
    const auto rowPixel = [&](int row) { return page.pixelColor(x, origin.y() + table->rowViewportPosition(row) + 4); };
    EXPECT_EQ(rowPixel(0), rowPixel(1)) << "stamped rows are plain";
    EXPECT_NE(rowPixel(1), rowPixel(2)) << "an imported row is shaded";
    EXPECT_EQ(rowPixel(2), rowPixel(3));

    screen->findChild<QPushButton*>("exportTempButton")->click();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(topDialog()->objectName(), "syncDataOptionDialog");
    save(topDialog(), "sync_data_option_dialog", QPoint(40, -6));
}

// The generator names the two runs by look, so a failure reads as light or dark instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(LightAndDark, SyncTempDataGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("dark") : std::string("light"); });

} // namespace
