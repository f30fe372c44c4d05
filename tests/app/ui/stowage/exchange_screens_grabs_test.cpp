#include "exchange_screens_fixture.h"

#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "models/data_info.h"
#include "platform/services/system_color_scheme.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/stowage/baplie_excel_screen.h"
#include "ui/stowage/download_file_format_screen.h"
#include "ui/stowage/export_import_all_data_screen.h"
#include "ui/stowage/import_help_dialog.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

// Set VANTREL_GRAB_DIR to a folder to get the stowage list viewer, the templates screen, the all-data
// screen and the import help dialogs as PNG, light and dark. Each grab checks the look it was given.

namespace {

class ExchangeScreensGrabs : public ExchangeScreensFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        ExchangeScreensFixture::SetUp();
        window.resize(1000, 720);
    }
    void TearDown() override
    {
        ExchangeScreensFixture::TearDown();
        restoreSystemLook();
    }
    // Grabs the window; the spot `probe` (plain background) is dark in the dark look and light in the light one.
    QImage save(const QString& name, QPoint probe)
    {
        runQueuedEvents();
        const QImage image = grabInLook(&window, name, dark);
        const int lightness = image.pixelColor(probe).lightness();
        if (dark)
            EXPECT_LT(lightness, 110) << name.toStdString();
        else
            EXPECT_GT(lightness, 150) << name.toStdString();
        return image;
    }

    bool dark = false;
};

} // namespace

TEST_P(ExchangeScreensGrabs, stowageListViewer)
{
    for (int i = 0; i < 30; ++i) {
        char position[16]; // room for any int, so no build warns of a cut
        std::snprintf(position, sizeof position, "%02d0184", i);
        await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .nameOfCargo = i % 3 ? "BANANAS" : "FROZEN FISH",
            .portOfOrigin = "NLRTM",
            .portOfDestination = "SGSIN",
            .containerNumber = "KSTU" + std::to_string(4685400 + i),
            .cargoWeightMt = "18.9",
            .containerType = "22R1",
            .temp = i % 3 ? "13.3" : "-18.0/-18.0",
            .baroti = position }));
    }
    auto* screen = open(new BaplieExcelScreen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isLoading(); }));
    const QImage image = save("stowage_list_viewer", QPoint(990, 64));
    EXPECT_EQ(screen->table()->model()->rowCount(), 30);

    // Two pages of 20: on the first "Previous" is drawn disabled, without the accent colour of a live
    // text button; on the last, "Next" is.
    const QRgb accent = ColorConst::of(ColorRole::accentText, dark).rgb();
    auto accentIn = [this, accent](const QImage& image, const char* button) {
        const QWidget* widget = window.findChild<QPushButton*>(button);
        return pixelsOf(image.copy(QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size())), accent);
    };
    screen->choosePageSize(20);
    const QImage first = save("stowage_list_viewer_first_page", QPoint(990, 64));
    EXPECT_EQ(accentIn(first, "previousButton"), 0);
    EXPECT_GT(accentIn(first, "nextButton"), 10);
    screen->nextPage();
    const QImage last = save("stowage_list_viewer_last_page", QPoint(990, 64));
    EXPECT_GT(accentIn(last, "previousButton"), 10);
    EXPECT_EQ(accentIn(last, "nextButton"), 0);
}

TEST_P(ExchangeScreensGrabs, templatesScreen)
{
    open(new DownloadFileFormatScreen);
    save("download_file_formats", QPoint(500, 700));
}

TEST_P(ExchangeScreensGrabs, allDataScreenAndItsQuestion)
{
    await(SqlHelperVoyage::insertBaplieContainerTable(DataInfo { .containerNumber = "KSTU1" }));
    auto* screen = open(new ExportImportAllDataScreen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isPageLoading(); }));
    save("export_import_all_data", QPoint(500, 700));
    screen->importAllData();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    QWidget* dialog = topDialog();
    const QImage question
        = save("export_import_all_data_question", dialog->mapTo(&window, QPoint(dialog->width() / 2, 8)));
    EXPECT_LT(question.pixelColor(20, 700).lightness(), 150) << "the barrier dims the screen";
}

TEST_P(ExchangeScreensGrabs, importHelpDialogs)
{
    const std::pair<ImportHelpDialog* (*)(QWidget*), const char*> dialogs[] = {
        { &ImportHelpDialog::ediFormatPopup, "help_baplie" },
        { &ImportHelpDialog::containerListFormatPopup, "help_container_list" },
        { &ImportHelpDialog::excelFormatPopup, "help_reefer_manifest" },
        { &ImportHelpDialog::inventoryExcelFormatPopup, "help_spares_inventory" },
    };
    for (const auto& [make, name] : dialogs) {
        ImportHelpDialog* dialog = make(&window);
        dialog->showModal();
        QApplication::processEvents();
        const QImage image = save(name, QPoint(500, dialog->mapTo(&window, QPoint(0, 0)).y() + 90));
        // The body scrolled to its end shows the template's picture.
        QScrollBar* bar = dialog->findChild<QScrollArea*>("helpBody")->verticalScrollBar();
        bar->setValue(bar->maximum());
        save(QString(name) + "_end", QPoint(500, dialog->mapTo(&window, QPoint(0, 0)).y() + 70));
        // The title strip is brand blue.
        const QPoint strip = dialog->mapTo(&window, QPoint(dialog->width() / 2, 10));
        EXPECT_LT(image.pixelColor(strip).red(), 60) << name;
        EXPECT_GT(image.pixelColor(strip).blue(), 150) << name;
        finishDialog(dialog);
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ExchangeScreensGrabs, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
