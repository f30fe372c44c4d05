/*
 * Builds the import help dialogs and three stowage screens through the HomeRoutes table and checks
 * what they show. The fixture installs the exchange routes before a test and empties those seven
 * entries after it, because the table is static and outlives the test. The first test drives four
 * dialogs from a table of expected titles, line counts and pictures, then tries to dismiss them.
 * The second test only compares the class names of the pages built for the remaining targets.
 */
#include "exchange_screens_fixture.h"

#include "support/top_dialog.h"
#include "ui/plan/home/home_routes.h"
#include "ui/stowage/exchange_screens_routes.h"
#include "ui/stowage/import_help_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ImportHelpDialogTest : public ExchangeScreensFixture {
protected:
    void SetUp() override
    {
        ExchangeScreensFixture::SetUp();
        ExchangeScreensRoutes::install();
    }
    void TearDown() override
    {
        // An empty builder clears the entry. A target added to a test here needs a place in this
        // list too, or its builder stays set for the tests that follow.
        for (HomeTarget target : { HomeTarget::EdiFormatHelp, HomeTarget::ContainerListFormatHelp,
                 HomeTarget::ExcelFormatHelp, HomeTarget::InventoryExcelFormatHelp, HomeTarget::BaplieExcelScreen,
                 HomeTarget::DownloadFileFormatScreen, HomeTarget::ExportImportAllDataScreen })
            HomeRoutes::set(target, {});
        ExchangeScreensFixture::TearDown();
    }
    static QStringList textsOf(QWidget* dialog)
    {
        QStringList texts;
        // Picks labels by object name, so the title and picture labels are not counted among the
        // texts.
        for (QLabel* label : dialog->findChildren<QLabel*>("helpText"))
            texts << label->text();
        return texts;
    }
};

} // namespace

TEST_F(ImportHelpDialogTest, eachInformationButtonsDialogShowsItsTextsAndTemplatePicture)
{
    struct Case {
        HomeTarget target;
        QString title;
        int texts;
        // Lines of each text, the first and the last line of the last text.
        std::vector<int> lines;
        QString firstLine;
        QString lastLine;
        bool picture;
    };
    // The counts are pieces after splitting at line breaks: { 8, 11 } means two texts, the second
    // with ten breaks. Its last piece is empty because the text ends with a break.
    const Case cases[] = {
        { HomeTarget::EdiFormatHelp, "Import baplie information", 1, { 1 },
            "Transfer a baplie (.edi/.bap) file to the phone downloads folder via Bluetooth, USB cable, email, etc. "
            "Select \u201cImport baplie\u201d to search your phone folders for the saved baplie file. Sometimes the "
            "phone does not display all files in the download folder. Select the internal storage option to see all "
            "files.",
            "", false },
        { HomeTarget::ContainerListFormatHelp, "Import container list information", 2, { 8, 11 },
            "Count of container in Cells A2:A- -", "", true },
        { HomeTarget::ExcelFormatHelp, "Import reefer manifest", 2, { 3, 10 }, "Container number \u2013 Cells A2:A - -",
            "", true },
        { HomeTarget::InventoryExcelFormatHelp, "Import spares inventory", 2, { 9, 10 },
            "Manufacturer name (Carrier, Starcool, Thermoking, etc) to be placed in Cells A2:A - -", "", true },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(HomeRoutes::isBuilt(c.target));
        auto* dialog = qobject_cast<ImportHelpDialog*>(HomeRoutes::build(c.target));
        ASSERT_NE(dialog, nullptr) << c.title.toStdString();
        // Setting a parent without flags would reset the window flags and turn the dialog into a
        // plain child widget, so its own flags are passed back.
        dialog->setParent(&window, dialog->windowFlags());
        dialog->showModal();
        QApplication::processEvents();
        EXPECT_EQ(dialog->findChild<QLabel*>("title")->text(), c.title);
        const QStringList texts = textsOf(dialog);
        // Fatal on a mismatch, because the lines below index the list and call back() on it.
        ASSERT_EQ(texts.size(), c.texts) << c.title.toStdString();
        for (int i = 0; i < c.texts; ++i)
            EXPECT_EQ(texts[i].split('\n').size(), c.lines[std::size_t(i)]) << c.title.toStdString() << " text " << i;
        EXPECT_EQ(texts.back().split('\n').front(), c.firstLine);
        // The baplie help is a single line, so its last line equals its first and the empty
        // lastLine would not match.
        if (c.texts > 1) {
            EXPECT_EQ(texts.back().split('\n').back(), c.lastLine) << "the last text ends with a line break";
        }
        QLabel* picture = dialog->findChild<QLabel*>("helpPicture");
        // A missing label and a label without a pixmap both count as having no picture.
        EXPECT_EQ(picture != nullptr && !picture->pixmap().isNull(), c.picture) << c.title.toStdString();

        // A tap outside leaves it open; only "Cancel" closes it.
        QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        EXPECT_EQ(topDialog(), dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_EQ(topDialog(), dialog);
        dialog->findChild<QPushButton*>("cancelButton")->click();
        QApplication::processEvents();
        EXPECT_EQ(topDialog(), nullptr);
    }
    // The texts keep their own spacing: blanks at the start of lines and the empty lines.
    const QStringList list = textsOf(ImportHelpDialog::containerListFormatPopup(&window));
    // Looks at the second line of the first text: six blanks, then the X. Trimming would lose
    // them.
    EXPECT_EQ(list[0].split('\n')[1].left(7), "      X");
    EXPECT_EQ(list[0].split('\n')[5], "");
    EXPECT_EQ(list[0].split('\n')[6], "");
    // The break inside the searched string pins the end of the line, so extra words after the cell
    // range would fail.
    EXPECT_TRUE(list[1].contains("Class & UN number in Cells J2:J- -\n"));
}

TEST_F(ImportHelpDialogTest, theHomeScreensOtherTargetsOpenTheBuiltScreens)
{
    const std::pair<HomeTarget, const char*> targets[] = { { HomeTarget::BaplieExcelScreen, "BaplieExcelScreen" },
        { HomeTarget::DownloadFileFormatScreen, "DownloadFileFormatScreen" },
        { HomeTarget::ExportImportAllDataScreen, "ExportImportAllDataScreen" } };
    for (const auto& [target, name] : targets) {
        // The page is built without a parent, so the unique_ptr deletes it before the next target.
        std::unique_ptr<QWidget> page(HomeRoutes::build(target));
        EXPECT_STREQ(page->metaObject()->className(), name);
    }
}
