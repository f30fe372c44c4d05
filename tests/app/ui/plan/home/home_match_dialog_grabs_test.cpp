/*
 * Loads a six-row plan into the home screen, imports a six-row manifest so that the match dialog
 * opens, and clicks one listed difference to open that row's information page. Both pages are
 * grabbed as images and judged by how many pixels carry the band colour. The test body runs once
 * for each look, with the theme applied before the screen is built.
 */
#include "home_grabs_fixture.h"

#include "logic/stowage/reefer_manifest_import.h"
#include "support/openpyxl_workbook.h"
#include "support/top_dialog.h"
#include "ui/plan/home/container_match_dialog.h"
#include "ui/plan/home/reefer_container_information.h"

#include <QTableView>

namespace {

constexpr QRgb stripBlue = 0xFF0077B6;

} // namespace

// "Match Container" with its differences and the information page of one row, in both looks. With
// VANTREL_GRAB_DIR set the pictures are kept for a look.
class HomeMatchDialogGrabsTest : public HomeGrabsFixture, public ::testing::WithParamInterface<bool> { };

TEST_P(HomeMatchDialogGrabsTest, theMatchDialogAndTheInformationPageDrawTheirBandsAndValues)
{
    const bool dark = GetParam();
    const QString look = dark ? "dark" : "light";
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
    navigator.resize(600, 900);
    ContainerLayoutScreen* screen = showHome();
    std::vector<DataInfo> plan;
    for (int i = 0; i < 6; ++i) {
        DataInfo row = stowageRow("ABCU100000" + std::to_string(i), "0102" + std::to_string(82 + 2 * i), "SGSIN");
        // Plan temperatures run from -20.0 to -15.0, while the manifest below gives -18 for rows 0
        // to 4 and letters for row 5. Rows 0, 1, 3 and 4 therefore differ and row 2 matches, which
        // leaves four differences.
        row.temp = std::to_string(-20 + i) + ".0";
        plan.push_back(row);
    }
    loadPlan(screen, plan);
    std::string csv = "No,Cargo,POL,POD,Set,Vent,Rh,CO2,O2,CA\r\n";
    for (int i = 0; i < 6; ++i)
        csv += "ABCU100000" + std::to_string(i) + ",CHILLED GRAPES,CLSAI,NLRTM," + (i == 5 ? "ABC" : "-18")
            + ",25 CBM,85,10,5,No\r\n";
    const QString path = folder.path() + "/manifest.csv";
    writeFileBytes(path, csv);
    // The picker's answer has to be in place before the import asks for a file.
    picker->nextPick = FilePickerResult { { PlatformFile { path.toStdString(), "manifest.csv", 0, {} } } };
    await(screen->state().manifestImport().pickExcelFileFromGallery());

    auto* dialog = qobject_cast<ContainerMatchDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableView*>("differencesTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->model()->rowCount(), 4); // -18 itself and the set point in letters are not listed
    const QImage match = keep(&navigator, "match_container_" + look);
    EXPECT_GT(pixelsOf(match, stripBlue), 600) << "the title band";
    EXPECT_LE(dialog->width(), 600);

    emit table->clicked(table->model()->index(1, 0));
    auto* page = qobject_cast<ReeferContainerInformation*>(topDialog());
    ASSERT_NE(page, nullptr);
    const QImage information = keep(&navigator, "reefer_container_information_" + look);
    // With the window 900 high the limit is 630; multiplying before dividing keeps the integer
    // division from giving 0.
    EXPECT_GT(page->height(), navigator.height() * 7 / 10) << "a page, not a small card";
    EXPECT_GT(pixelsOf(information, stripBlue), 600);
    page->finish();
    dialog->finish();
}

INSTANTIATE_TEST_SUITE_P(Looks, HomeMatchDialogGrabsTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });
