/*
 * Runs each kind of report export through ReportListExports::run with the program's own layouts
 * installed, and checks the files that land in Downloads. SetUp stores three readings and keeps
 * their row ids, which a request passes on in place of the readings themselves. The run helper
 * starts an export, waits for its end and reduces the outcome to one text, a button's label or a
 * toast. Layouts are set on the class and not on an object, so TearDown has to take them out
 * again.
 */
#include "container_screens_fixture.h"
#include "ui/download_file_dialog.h"
#include "ui/report_list_exports.h"
#include "ui/report_list_routes.h"

#include <QDir>
#include <QFile>

namespace {

// The report list's dispatch with the real layouts installed, as the program starts it.
class ReportExportLayoutsTest : public ContainerScreensFixture {
protected:
    // The clock is registered after the base SetUp so that this one is in place when the exports
    // ask for the time. The ids keep the order of the containers: two readings of the first, then
    // one of the second.
    void SetUp() override
    {
        ContainerScreensFixture::SetUp();
        ServiceLocator::put<Clock>(clock);
        installReportExportLayouts();
        screen = shown(new QWidget);
        exports = new ReportListExports(screen);
        for (const char* container : { "ABCU1234567", "ABCU1234567", "MSCU7654321" })
            ids.push_back(add(container));
    }
    void TearDown() override
    {
        // Clears the kinds listed in this class. A kind that gets a layout in
        // installReportExportLayouts but is missing from that list would keep it for later tests.
        for (const ReportExportKind kind : kinds)
            ReportListExports::setLayout(kind, nullptr);
        ContainerScreensFixture::TearDown();
    }

    static int64_t add(const char* container)
    {
        TempDataModel row;
        row.containerNo = container;
        row.reportDate = "2024-03-05";
        row.reportTime = "9:5";
        row.stowagePosition = "010082";
        row.setTemp = "-18.00";
        row.DAT = "-18.10";
        return SqlHelperVoyage::createTempReport(row).result();
    }
    QStringList downloads(const QString& pattern) const
    {
        return QDir(folder.path() + "/Downloads").entryList({ pattern }, QDir::Files, QDir::Name);
    }
    // Runs one export to its end; gives its dialog's third button, or the toast when there is no dialog.
    QString run(ReportExportKind kind, ReportListExports::Request request)
    {
        clock->advance(std::chrono::milliseconds(1)); // a file name of its own
        exports->run(kind, std::move(request));
        EXPECT_TRUE(waitFor([&] { return !exports->isRunning(); }, 20000));
        // The cast gives null both for another kind of dialog and for no dialog at all, so either
        // is reported as a toast.
        if (!qobject_cast<DownloadFileDialog*>(ModalDialog::topmost()))
            return "toast: " + Toast::currentMessage();
        QString third;
        for (QPushButton* button : ModalDialog::topmost()->findChildren<QPushButton*>())
            if (button->text() == "Open" || button->text() == "Share")
                third = button->text();
        // The dialog is closed before returning; left open, it would be taken for the result of
        // the next run.
        pressDialogButton("Ok");
        return third;
    }
    ReportListExports::Request request() const
    {
        ReportListExports::Request r;
        r.rowIds = ids;
        // One id for each container: the first two rows share a number, so the second is left out.
        r.distinctContainerIds = { ids[0], ids[2] };
        r.latestReportDateTimes = { TempData { .reportDate = "2024-03-05", .reportTime = "9:5" } };
        VoyageModel voyage;
        voyage.vesselName = "Nordic Star";
        r.voyage = voyage;
        return r;
    }

    const std::vector<ReportExportKind> kinds { ReportExportKind::RecentData, ReportExportKind::RecentMonitoring,
        ReportExportKind::RecentSde, ReportExportKind::HistoryData, ReportExportKind::HistoryLoadingInformation,
        ReportExportKind::HistoryMonitoring, ReportExportKind::InputAlertRows, ReportExportKind::ErrorCodeRows };
    // Built from local time, so names and texts show 05-03-2024 and 14:07:09 whatever the time
    // zone of the computer.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DatePattern::fromLocal({ 2024, 3, 5, 14, 7, 9 }));
    std::vector<int64_t> ids;
    QWidget* screen = nullptr;
    ReportListExports* exports = nullptr;
};

TEST_F(ReportExportLayoutsTest, everyKindWritesItsOwnFileAndOffersOpenOrShare)
{
    const struct {
        ReportExportKind kind;
        QString pattern;
        QString third;
    } cases[] = {
        { ReportExportKind::RecentData, "TempExportContainers_05-03-2024_*.xlsx", "Open" },
        { ReportExportKind::RecentMonitoring, "RefContMonitoringRecord_Report_*.xlsx", "Open" },
        { ReportExportKind::RecentSde, "TempExportContainers_05-03-2024_*.sde", "Share" },
        { ReportExportKind::HistoryData, "AllTempExportContainers_*.xlsx", "Open" },
        { ReportExportKind::HistoryLoadingInformation, "LoadingInfoContainers_*.xlsx", "Open" },
        { ReportExportKind::HistoryMonitoring, "RefContMonitoringRecord_Report_*.xlsx", "Open" },
        { ReportExportKind::InputAlertRows, "TempExportInputAlertsContainers_*.xlsx", "Open" },
        { ReportExportKind::ErrorCodeRows, "TempExportErrorCodeContainers_*.xlsx", "Open" },
    };
    for (const auto& c : cases) {
        // Counts before and after, because both monitoring kinds write names of the same pattern:
        // the second finds one file already there and must leave two.
        const int before = static_cast<int>(downloads(c.pattern).size());
        EXPECT_EQ(run(c.kind, request()), c.third) << c.pattern.toStdString();
        EXPECT_EQ(downloads(c.pattern).size(), before + 1) << c.pattern.toStdString();
    }
}

TEST_F(ReportExportLayoutsTest, theSdeTextCarriesTheStowageImportDateAndTheHistoryFillsCarryOn)
{
    preferences().setString("EDIFileImportedDate", "20240301");
    ASSERT_EQ(run(ReportExportKind::RecentSde, request()), "Share");
    const QStringList files = downloads("*.sde");
    ASSERT_EQ(files.size(), 1);
    QFile file(folder.path() + "/Downloads/" + files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // One for each stored reading, the two of the same container included.
    EXPECT_EQ(text.count("~ContLmId~20240301~Long~\n"), 3);
    EXPECT_TRUE(text.contains("~MssgID~20240305140709~Long~\n")) << "the clock's 14:07:09";

    // A, A, B ends on the second fill; the next export starts there.
    EXPECT_EQ(exports->historyFillCounter(), 0);
    ASSERT_EQ(run(ReportExportKind::HistoryData, request()), "Open");
    EXPECT_EQ(exports->historyFillCounter(), 1);
    ASSERT_EQ(run(ReportExportKind::HistoryData, request()), "Open");
    // The second export starts from 1, and its one change of container moves it to 2. A counter
    // that began anew with each export would give 1 again.
    EXPECT_EQ(exports->historyFillCounter(), 2);
}

TEST_F(ReportExportLayoutsTest, theSdeTextWithoutAVoyageAndAFailedWriteSayWhy)
{
    ReportListExports::Request noVoyage = request();
    noVoyage.voyage.reset();
    EXPECT_EQ(run(ReportExportKind::RecentSde, noVoyage), "toast: No data found");

    // A file where the Downloads folder should be: nothing can be written inside it.
    QDir(folder.path()).rmdir("Downloads");
    // rmdir removes only an empty folder, which holds because the run without a voyage wrote
    // nothing. With the folder still there, opening a file of that name would fail.
    QFile blocker(folder.path() + "/Downloads");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Only the start is compared, as the rest of the text is not fixed here. The export must also
    // end after a failure, or the list could not export again.
    EXPECT_TRUE(run(ReportExportKind::RecentData, request()).startsWith("toast: cannot write"));
    EXPECT_FALSE(exports->isRunning());
}

} // namespace
