/*
 * Calls the export methods of ReportListExports one by one with readings built in memory, so
 * neither stored rows nor the choice by kind take part. Each started export goes through
 * finishedWithButton, which checks that the loading overlay is busy while the export runs and free
 * afterwards, then reads and closes the dialog. The other tests cover exports that have nothing to
 * write and a folder that cannot be written to. The clock is fixed, so the dates in names and
 * texts are known.
 */
#include "container_screens_fixture.h"
#include "platform/loading_overlay.h"
#include "ui/download_file_dialog.h"
#include "ui/report_list_exports.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace {

// The time is given as "9:5", without leading zeros, so the exports have to cope with that form.
TempDataModel reading(const char* container, const char* date)
{
    TempDataModel r;
    r.containerNo = container;
    r.reportDate = date;
    r.reportTime = "9:5";
    r.stowagePosition = "010082";
    r.setTemp = "-18.00";
    r.DAT = "-18.10";
    return r;
}

class ReportListExportsTest : public ContainerScreensFixture {
protected:
    void SetUp() override
    {
        ContainerScreensFixture::SetUp();
        ServiceLocator::put<Clock>(clock);
        screen = shown(new QWidget);
        exports = new ReportListExports(screen);
    }

    QStringList downloads(const QString& pattern) const
    {
        return QDir(folder.path() + "/Downloads").entryList({ pattern }, QDir::Files, QDir::Name);
    }
    // Runs one export to its end and gives the third button of its dialog.
    QString finishedWithButton()
    {
        EXPECT_TRUE(exports->isRunning());
        EXPECT_TRUE(LoadingOverlay::find(screen) && LoadingOverlay::find(screen)->isBusy());
        EXPECT_TRUE(waitFor([&] { return !exports->isRunning(); }, 20000));
        EXPECT_FALSE(LoadingOverlay::find(screen)->isBusy());
        // With no dialog the toast's text is returned behind a prefix, so a comparison with "Open"
        // fails and shows the reason.
        if (!qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()))
            return "no dialog: " + Toast::currentMessage();
        QString third;
        for (QPushButton* button : ModalDialog::topmost()->findChildren<QPushButton*>())
            if (button->text() == "Open" || button->text() == "Share")
                third = button->text();
        // Closes the dialog so that the next export does not find it still on top.
        pressDialogButton("Ok");
        return third;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DatePattern::fromLocal({ 2024, 3, 5, 14, 7, 9 }));
    QWidget* screen = nullptr;
    ReportListExports* exports = nullptr;
    // The readings of one container stand together, so there is a single change of container, from
    // A to B, which the fill counter test counts on.
    const std::vector<TempDataModel> history { reading("A", "2024-03-05"), reading("B", "2024-03-05"),
        reading("B", "2024-03-04") };
};

TEST_F(ReportListExportsTest, eachWorkbookLandsInDownloadsAndOffersOpen)
{
    VoyageModel voyage;
    voyage.voyageNo = "245E";
    const std::vector<TempData> latest { { "", "", "2024-03-04", "9:5" }, { "", "", "2024-03-05", "9:5" } };
    const struct {
        // Kept as functions so that each export starts inside the loop, after the clock has moved
        // on and the one before has ended.
        std::function<void()> start;
        QString pattern;
    } runs[] = {
        { [&] { exports->exportData(history); }, "TempExportContainers_05-03-2024_*.xlsx" },
        { [&] { exports->exportDataInputAlertExcel(history, true, {}); }, "TempExportErrorCodeContainers_*.xlsx" },
        { [&] { exports->exportDataInputAlertExcel(history, false, {}); }, "TempExportInputAlertsContainers_*.xlsx" },
        { [&] { exports->exportAllData(history, report_exports::HistoryLayout::loadingInformation); },
            "LoadingInfoContainers_*.xlsx" },
        { [&] { exports->generateExcelRecent(history, std::nullopt); }, "RefContMonitoringRecord_Report_*.xlsx" },
        { [&] {
             // The second list holds one reading for each container, the newest, while the first
             // holds the whole history.
             exports->generateExcelHistory(history, { history[0], history[1] }, latest, voyage);
         },
            "RefContMonitoringRecord_Report_*.xlsx" },
    };
    int monitoring = 0;
    for (const auto& run : runs) {
        clock->advance(std::chrono::milliseconds(1)); // a name of its own for each file
        run.start();
        EXPECT_EQ(finishedWithButton(), "Open") << run.pattern.toStdString();
        // Two runs share this name pattern, so their files add up: one is expected after the first
        // and two after the second. The other patterns belong to a single run each.
        monitoring += run.pattern.startsWith("RefCont");
        EXPECT_EQ(downloads(run.pattern).size(), run.pattern.startsWith("RefCont") ? monitoring : 1)
            << run.pattern.toStdString();
    }
}

TEST_F(ReportListExportsTest, theHistoryFillsCarryOnFromOneExportToTheNext)
{
    EXPECT_EQ(exports->fillCounter(), 0);
    exports->exportAllData(history, report_exports::HistoryLayout::data);
    EXPECT_EQ(finishedWithButton(), "Open");
    // A takes fill 0 and both readings of B take fill 1, where the counter stays. The next export
    // gives A fill 1 and B fill 2.
    EXPECT_EQ(exports->fillCounter(), 1);
    exports->exportAllData(history, report_exports::HistoryLayout::data);
    EXPECT_EQ(finishedWithButton(), "Open");
    EXPECT_EQ(exports->fillCounter(), 2);
}

TEST_F(ReportListExportsTest, theSdeTextCarriesTheStowageImportDateAndOffersShare)
{
    // Set before the export starts, as the text takes its ContLmId date from this preference.
    preferences().setString("EDIFileImportedDate", "20240301");
    VoyageModel voyage;
    voyage.vesselName = "Nordic Star";
    exports->sdeReport(voyage, history);
    EXPECT_EQ(finishedWithButton(), "Share");
    const QStringList files = downloads("TempExportContainers_05-03-2024_*.sde");
    ASSERT_EQ(files.size(), 1);
    QFile file(folder.path() + "/Downloads/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("~ContLmId~20240301~Long~\n"));
    EXPECT_TRUE(text.contains("~MssgID~20240305140709~Long~\n")) << "the fixed clock's 14:07:09";
    // The closing mark at the very end shows that the text was written to its end.
    EXPECT_TRUE(text.endsWith("~[CLOSE]~"));
}

TEST_F(ReportListExportsTest, nothingToExportSaysSoAndWritesNothing)
{
    // Each press lacks something different: the readings, the list of one reading for each
    // container, or the voyage. The last one has a voyage but no readings.
    const std::vector<std::function<void()>> presses {
        [&] { exports->exportData({}); },
        [&] { exports->exportAllData({}, report_exports::HistoryLayout::data); },
        [&] { exports->generateExcelHistory(history, {}, {}, std::nullopt); },
        [&] { exports->sdeReport(std::nullopt, history); }, // no current voyage
        [&] { exports->sdeReport(VoyageModel {}, {}); },
    };
    for (const auto& press : presses) {
        // Clears the message first, since the one left by the press before would otherwise satisfy
        // the check.
        Toast::show("");
        press();
        // There is no waiting here: the refusal comes within the call itself, and no export is
        // begun.
        EXPECT_FALSE(exports->isRunning());
        EXPECT_EQ(Toast::currentMessage(), "No data found");
    }
    EXPECT_TRUE(downloads("*").isEmpty());
    EXPECT_EQ(ModalDialog::topmost(), nullptr);
}

TEST_F(ReportListExportsTest, aFailedWriteShowsItsTextAndTheScreenStaysUsable)
{
    // A file where the Downloads folder should be: nothing can be written inside it.
    QDir(folder.path()).rmdir("Downloads");
    QFile blocker(folder.path() + "/Downloads");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Set up before the first call so that it counts the end of both, should the second not be
    // ignored.
    QSignalSpy ended(exports, &ReportListExports::exportEnded);
    exports->exportData(history);
    exports->exportData(history); // ignored while the first runs
    const QString outcome = finishedWithButton();
    EXPECT_TRUE(outcome.startsWith("no dialog: The file could not be written: cannot write")) << outcome.toStdString();
    // Gives a wrongly started second export time to end as well; without the pause its signal
    // could come after the count.
    QTest::qWait(50);
    EXPECT_EQ(ended.count(), 1);
}

} // namespace
