#include "app/ui/containers/container_screens_fixture.h"

#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "models/data_info.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "ui/reports/report_list_screen.h"
#include "ui/reports/report_table_model.h"
#include "ui/reports/report_table_view.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionHeader>

// Set VANTREL_GRAB_DIR to a folder to get the report list and its dialogs as PNG, light and dark.

namespace {

const char* const containers[] { "MSKU2048123", "TEMU5566778", "CAIU1122334" };

// The first `count` of the three containers as the plan places them.
std::shared_ptr<const std::vector<std::string>> placed(int count)
{
    return std::make_shared<const std::vector<std::string>>(containers, containers + count);
}

// The counts line has taken the stored manifest in.
bool countsShown(QWidget* screen)
{
    auto* lead = screen->findChild<QLabel*>("countsLead");
    return lead && lead->text().endsWith("Ref manifest temp data");
}

// An open report of three containers, each read on two days, the third without a creation stamp; the
// manifest lists the three.
void storeReadings()
{
    PreferencesStore::instance().setStringList(
        PreferenceKeys::newReportData, { "2024-03-05", "9:5", "25.00", "28.00", "05-03-2024 14:07:09" });
    PreferencesStore::instance().setString(PreferenceKeys::selectedFormFormat, "Data export to excel");
    PreferencesStore::instance().setString(PreferenceKeys::selectedFormFormatForHistoryReport, "OPS-CONT-07 to excel");
    for (int i = 0; i < 3; ++i) {
        DataInfo manifestRow;
        manifestRow.containerNumber = containers[i];
        SqlHelperVoyage::insertExcelFileDataTable(manifestRow).waitForFinished();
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
}

// The report list over the stored readings, with every tile open.
class ReportListLook : public ContainerScreensFixture {
protected:
    // The screen with its three tables filled (the filter's by "Input Alerts"); null when a load did not end.
    ReportListScreen* openEveryTable()
    {
        storeReadings();
        auto* screen = new ReportListScreen(3, placed(2));
        shown(screen);
        if (!waitFor([&] {
                return screen->openReportIds().size() == 3 && screen->groups().history.size() == 6
                    && countsShown(screen);
            }))
            return nullptr;
        for (CollapsibleSection* tile : { screen->recentTile(), screen->historyTile(), screen->filterTile() })
            tile->setExpanded(true);
        screen->chooseFilter("Input Alerts");
        if (!waitFor([&] { return !screen->isBusy() && screen->filteredIds().size() == 2; }))
            return nullptr;
        return screen;
    }
};

class ReportListGrabs : public ReportListLook, public ::testing::WithParamInterface<bool> {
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
        runQueuedEvents();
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
    ReportListScreen* screen = openEveryTable();
    ASSERT_NE(screen, nullptr);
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
    auto* equal = new ReportListScreen(3, placed(3));
    shown(equal);
    ASSERT_TRUE(waitFor([&] { return equal->openReportIds().size() == 3 && countsShown(equal); }));
    equal->recentTile()->setExpanded(true);
    save(&navigator, "report_list_counts_equal");
    navigator.pop();

    screen->updatePopup(screen->openReportIds().front());
    ASSERT_TRUE(topDialog());
    save(topDialog(), "report_list_row_options");
    save(&navigator, "report_list_row_options_window");
    pressDialogButton("Cancel");
    runQueuedEvents();

    screen->chooseFilter("By Date");
    ASSERT_TRUE(topDialog());
    save(&navigator, "report_list_by_date");
    pressDialogButton("Cancel");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ReportListGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "Dark" : "Light"; });

struct HeaderLook {
    bool dark;
    QSize window;
};

class ReportTableHeaders : public ReportListLook, public ::testing::WithParamInterface<HeaderLook> {
protected:
    void SetUp() override
    {
        applyLook(GetParam().dark);
        ContainerScreensFixture::SetUp();
        navigator.resize(GetParam().window);
    }
    void TearDown() override
    {
        ContainerScreensFixture::TearDown();
        restoreSystemLook();
    }
    QString name(const char* what) const { return QStringLiteral("%1_%2").arg(what).arg(GetParam().window.width()); }
};

// Kept as <name>_light.png or <name>_dark.png under VANTREL_GRAB_DIR for a look. The colours of the cells
// are read by the grabs above; this test reads the headers.
void keepForLooking(QWidget* window, const QString& name, bool dark)
{
    const QString folder = qEnvironmentVariable("VANTREL_GRAB_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + (dark ? "_dark.png" : "_light.png")));
}

// Where the header paints a section's text: the section less the look's padding and border.
QRect labelRect(QHeaderView* header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, header->sectionSize(section), header->height());
    option.section = section;
    option.orientation = Qt::Horizontal;
    option.text = header->model()->headerData(section, Qt::Horizontal).toString();
    option.textAlignment = Qt::AlignCenter;
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
}

// Every header of the three tables is read whole, from "Report Date&Time" to "Loading Information".
TEST_P(ReportTableHeaders, everyHeaderTextFitsItsColumn)
{
    ReportListScreen* screen = openEveryTable();
    ASSERT_NE(screen, nullptr);
    runQueuedEvents();
    keepForLooking(&navigator, name("report_list_headers"), GetParam().dark);

    const std::pair<const char*, ReportTableView*> tables[] = { { "recent", screen->recentTable() },
        { "history", screen->historyTable() }, { "filter", screen->filterTable() } };
    for (const auto& [what, table] : tables) {
        QHeaderView* header = table->horizontalHeader();
        ASSERT_EQ(header->count(), table->model()->columnCount()) << what;
        for (int section = 0; section < header->count(); ++section) {
            const QString text = table->model()->headerData(section, Qt::Horizontal).toString();
            const QRect label = labelRect(header, section);
            EXPECT_LT(label.width(), header->sectionSize(section)) << "the look pads the header";
            EXPECT_LE(header->fontMetrics().horizontalAdvance(text), label.width())
                << what << ": \"" << text.toStdString() << "\" in " << header->sectionSize(section);
            EXPECT_LE(header->fontMetrics().height(), label.height()) << what << ": " << text.toStdString();
        }
        // The table in view, at its left end and at its right end, as the officer sees it.
        screen->findChild<QScrollArea*>()->ensureWidgetVisible(table, 0, 0);
        runQueuedEvents();
        keepForLooking(&navigator, name(what) + QStringLiteral("_table_left"), GetParam().dark);
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        runQueuedEvents();
        keepForLooking(&navigator, name(what) + QStringLiteral("_table_right"), GetParam().dark);
    }
}

INSTANTIATE_TEST_SUITE_P(LightDarkSmallLarge, ReportTableHeaders,
    ::testing::Values(HeaderLook { false, { 1280, 720 } }, HeaderLook { true, { 1280, 720 } },
        HeaderLook { false, { 1920, 1080 } }, HeaderLook { true, { 1920, 1080 } }),
    [](const auto& info) {
        return std::string(info.param.dark ? "Dark" : "Light") + std::to_string(info.param.window.width());
    });

} // namespace
