/*
 * Drives the container info screen through its buttons, form fields and dialogs, then checks the
 * toasts, the navigation stack, the preferences and the stored rows that result. The fixture
 * stores one voyage and one container for each test. A test adds the state it needs, such as an
 * open report, a manifest row or an alert rule, before it builds the screen, because the screen
 * looks these up while loading. Store calls run asynchronously, so tests wait on futures or poll
 * with waitFor before they judge a result.
 */
#include "container_screens_fixture.h"
#include "container_store_rows.h"

#include "platform/settings/keys/alarm_code_keys.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/keys/voyage_keys.h"
#include "platform_base/store_worker.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/containers/container_info_screen.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/containers/view_history_screen.h"
#include "ui/pending_module_screen.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"

#include <QCheckBox>
#include <QThread>
#include <atomic>

namespace {

using F = ReadingField;

// Holds the container and voyage that the screen is built from, plus helpers that put the
// surrounding state in place. The helpers that write to the store block until the write is done,
// so a screen opened afterwards finds the rows.
class ContainerInfoScreenTest : public ContainerScreensFixture {
protected:
    // The base setup has to run before the store is used here. The ids come back from the store
    // and are kept in the members, so the models handed to the screen refer to real rows.
    void SetUp() override
    {
        ContainerScreensFixture::SetUp();
        voyage.voyageNo = "V1";
        voyage.id = SqlHelperVoyage::createVoyage("V1", "", "", "", "", "").result();
        // The number is stored with a space and a hyphen, while the manifest row has ABCU1234567,
        // so the two match only once normalised.
        container.containerNumber = "ABCU 123456-7";
        container.baroti = "010182";
        container.nameOfCargo = "Bananas";
        // This is text and not a single number. The form shows it as it stands, but saving it
        // counts as invalid data.
        container.temp = "-18.0 / -16";
        container.id = storeContainer(container);
    }

    // Marks a voyage and a report as open through preferences. The report data is the same header
    // whose first two entries open() passes to the screen, so both agree on date and time.
    void openReport()
    {
        preferences().setBool(PreferenceKeys::createNewVoyage, true);
        preferences().setBool(PreferenceKeys::createNewTemp, true);
        preferences().setStringList(PreferenceKeys::newReportData, header);
    }
    void addManifest()
    {
        // Temperature and cargo differ from the container's own values (-20 against -18.0 / -16,
        // Fish against Bananas), so a test can tell which source filled the form.
        DataInfo row;
        row.containerNumber = "ABCU1234567";
        row.temp = "-20";
        row.nameOfCargo = "Fish";
        row.c02 = "5";
        SqlHelperVoyage::insertExcelFileDataTable(row).waitForFinished();
    }
    // Adds an alert that fires when the difference named by the title exceeds the limit. The title
    // must match a known pair of fields, and isAllow 0 is the setting under which the alerts in
    // these tests appear.
    void addRule(const char* title, double limit)
    {
        InputAlertModel rule;
        rule.title = title;
        rule.value = limit;
        rule.isAllow = 0;
        SqlHelperVoyage::insertInputAlertTable(rule).waitForFinished();
    }
    // Builds and shows the screen, then returns once loading is over. An empty closed value stands
    // for having no report at all, which differs from false, a report that is still open.
    ContainerInfoScreen* open(
        std::optional<TempDataModel> stored = std::nullopt, std::optional<bool> closed = false, bool withVoyage = true)
    {
        auto* screen = shown(new ContainerInfoScreen(
            container, stored, closed, withVoyage ? std::optional(voyage) : std::nullopt, header[0], header[1]));
        // EXPECT is used because gtest's ASSERT macros need a function returning void. After a
        // timeout the caller still receives the screen, with the failure recorded.
        EXPECT_TRUE(waitFor([screen] { return !screen->isBusy(); }));
        runQueuedEvents();
        return screen;
    }
    // Dereferences the field without a check, so the form must already be open.
    static QString text(ContainerInfoScreen* screen, F field) { return screen->formField(field)->text(); }

    DataInfo container;
    VoyageModel voyage;
    const std::vector<std::string> header { "2024-03-05", "9:5", "21.00", "18.50", "05-03-2024 09:05:00" };
};

} // namespace

TEST_F(ContainerInfoScreenTest, aManifestRowFoundByTheNormalisedNumberOpensThePrefilledForm)
{
    addManifest();
    auto* screen = open();
    EXPECT_TRUE(screen->manifestFound());
    EXPECT_TRUE(screen->isFormOpen());
    EXPECT_EQ(text(screen, F::setTemp), "-20");
    EXPECT_EQ(text(screen, F::commodity), "Fish");
    // The manifest's CO2 value 5 is shown with two decimals, while the set temperature keeps its
    // text.
    EXPECT_EQ(text(screen, F::co2Set), "5.00");
    EXPECT_TRUE(screen->findChild<QWidget*>("manifestLayout"));
    EXPECT_TRUE(screen->findChild<QCheckBox*>("defrostBox"));
    EXPECT_EQ(screen->button("saveReading")->text(), "Save");
}

TEST_F(ContainerInfoScreenTest, theLoadingTemperatureComesFromTheContainersLatestReport)
{
    // The rows separate a true date and time order from simpler ones. As text, 10:0 sorts before
    // 9:5 and would give -17; the row inserted last, which also has the latest hour, is a month
    // older and would give -15. The latest report is 10:0 on 1 March, so -16 is expected.
    for (auto [date, time, temp] : { std::tuple { "2024-03-01", "9:5", "-17" }, { "2024-03-01", "10:0", "-16" },
             { "2024-02-01", "23:0", "-15" } }) {
        TempDataModel row;
        row.containerNo = "ABCU 123456-7";
        row.reportDate = date;
        row.reportTime = time;
        row.loadingTemp = temp;
        SqlHelperVoyage::createTempReport(row).waitForFinished();
    }
    openReport();
    auto* screen = open();
    EXPECT_FALSE(screen->isFormOpen());
    // Without a manifest row the form starts closed, and the first press opens it instead of
    // saving. The loading temperature may arrive later, hence the wait below.
    press(screen, "saveReading");
    ASSERT_TRUE(screen->isFormOpen());
    EXPECT_TRUE(waitFor([&] { return text(screen, F::loadingTemp) == "-16"; }));
    EXPECT_EQ(text(screen, F::setTemp), "-18.0 / -16");
    EXPECT_EQ(text(screen, F::commodity), "Bananas");
}

TEST_F(ContainerInfoScreenTest, enteringReadingsNeedsAVoyageAndAnOpenReport)
{
    auto* screen = open(std::nullopt, false, false);
    press(screen, "saveReading");
    EXPECT_EQ(Toast::currentMessage(), "To add a new temp report, first create new voyage");
    EXPECT_FALSE(screen->isFormOpen());
    navigator.pop();

    openReport();
    // The voyage is now present, so the press gets past the voyage check and reaches the one for a
    // missing report.
    screen = open(std::nullopt, std::nullopt);
    press(screen, "saveReading");
    EXPECT_EQ(
        Toast::currentMessage(), "To enter temp data, first create new temp report in reefer container management");
    EXPECT_FALSE(screen->isFormOpen());
    EXPECT_FALSE(screen->button("moveContainer")->isVisibleTo(screen));
}

TEST_F(ContainerInfoScreenTest, anAlertOffersReCheckWhichFocusesTheFieldAndOkWhichSavesMarked)
{
    addRule("CO2 (actual) - CO2(set)", 5.0);
    addRule("Loading temp - Set temp", 5.0);
    addManifest();
    openReport();
    auto* screen = open();
    // Both rules are broken by these values: loading -10 minus set -18 is 8, and CO2 actual 12
    // minus the manifest's 5 is 7, each above the limit of 5.
    type(screen->formField(F::setTemp)->editor(), "-18");
    type(screen->formField(F::loadingTemp)->editor(), "-10");
    type(screen->formField(F::co2Actual)->editor(), "12");
    // Focus is moved to another field first, so that finding it on CO2 actual after ReCheck shows
    // that the dialog's choice moved it there. That field belongs to the first alert listed.
    screen->formField(F::remark)->editor()->setFocus();
    press(screen, "saveReading");
    ASSERT_TRUE(waitFor([] { return dialogName() == "inputAlertDialog"; }));
    EXPECT_EQ(dialogLines(),
        (QStringList { "Alert", "CO2 (actual) - CO2(set) > 5.0 deg", "Loading temp - Set temp > 5.0 deg",
            "(Note: You can modify the input alerts in Settings)" }));
    pressDialogButton("ReCheck");
    EXPECT_TRUE(waitFor([&] { return screen->window()->focusWidget() == screen->formField(F::co2Actual)->editor(); }));
    // Nothing may be written while the alert is unanswered or after ReCheck; Ok is what saves the
    // row.
    EXPECT_TRUE(readings().empty());

    press(screen, "saveReading");
    ASSERT_TRUE(waitFor([] { return dialogName() == "inputAlertDialog"; }));
    pressDialogButton("Ok");
    ASSERT_TRUE(waitFor([&] { return topName() != "ContainerInfoScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Temp data added successfully");
    const auto rows = readings();
    ASSERT_EQ(rows.size(), 1u);
    // Zero means yes here: the reading was saved with its alerts accepted. A reading without
    // alerts carries 1.
    EXPECT_EQ(rows[0].haveInputAlerts, 0);
    EXPECT_EQ(rows[0].containerNo, "ABCU 123456-7");
    EXPECT_EQ(rows[0].loadingTemp, "-10.00");
}

TEST_F(ContainerInfoScreenTest, invalidNumbersAreListedAfterTheUpdateWhichReportsAnUpdate)
{
    openReport();
    TempDataModel stored;
    stored.containerNo = "ABCU 123456-7";
    stored.voyageId = voyage.id;
    stored.reportDate = header[0];
    stored.reportTime = header[1];
    stored.setTemp = "-18.0 / -16";
    stored.loadingTemp = "-18";
    stored.loadingDate = "2024-03-01";
    stored.idReport = SqlHelperVoyage::createTempReport(stored).result();
    addRule("Loading temp - Set temp", 5.0);
    auto* screen = open(stored);
    press(screen, "saveReading");
    ASSERT_TRUE(screen->isFormOpen());
    EXPECT_EQ(screen->button("saveReading")->text(), "Update");
    EXPECT_EQ(text(screen, F::setTemp), "-18.0 / -16") << "the stored set temperature stays";
    // The first press opened the form, and this one saves it.
    press(screen, "saveReading");
    ASSERT_TRUE(waitFor([] { return dialogName() == "invalidDataDialog"; }));
    EXPECT_EQ(dialogLines(), (QStringList { "Invalid Data", "Set temp: -18.0 / -16" }));
    // The row is already written while the dialog is showing, and it replaces the old one instead
    // of adding a second. The unusable set temperature is stored as empty text, and the loading
    // date survives the update.
    ASSERT_EQ(readings().size(), 1u);
    EXPECT_EQ(readings()[0].setTemp, "");
    EXPECT_EQ(readings()[0].loadingDate, "2024-03-01");
    // The rule finds no number in the set temperature, so no difference can be taken and the
    // reading is not marked.
    EXPECT_EQ(readings()[0].haveInputAlerts, 1);
    pressDialogButton("OK");
    EXPECT_TRUE(waitFor([&] { return topName() != "ContainerInfoScreen"; }));
    EXPECT_EQ(Toast::currentMessage(), "Temp data updated successfully");
}

TEST_F(ContainerInfoScreenTest, aStoredReadingFillsEveryFieldHoweverEarlyOrLateTheStoreAnswers)
{
    openReport();
    TempDataModel stored;
    stored.containerNo = "ABCU 123456-7";
    stored.voyageId = voyage.id;
    stored.reportDate = header[0];
    stored.reportTime = header[1];
    stored.setTemp = "-18";
    stored.loadingTemp = "-17";
    stored.freshAir = "25";
    stored.DAT = "-18.5";
    stored.RAT = "-16.5";
    stored.CO2set = "5";
    stored.CO2actual = "4.5";
    stored.O2set = "3";
    stored.O2actual = "2.75";
    stored.CA = "Y";
    stored.CT = "N";
    stored.errorCode = "AL21";
    stored.remark = "Unit in Defrost Mode";
    stored.commodity = "Kiwis";
    // Zero again means yes, so the defrost box is expected to be ticked.
    stored.haveDefrostMode = 0;
    stored.idReport = SqlHelperVoyage::createTempReport(stored).result();
    // The CO2 and O2 values gain two decimals on their way into the form (4.5 becomes 4.50), while
    // temperatures and fresh air keep their stored text.
    const std::vector<std::pair<F, QString>> expected { { F::setTemp, "-18" }, { F::loadingTemp, "-17" },
        { F::freshAir, "25" }, { F::deliveryAirTemp, "-18.5" }, { F::returnAirTemp, "-16.5" }, { F::co2Set, "5.00" },
        { F::co2Actual, "4.50" }, { F::o2Set, "3.00" }, { F::o2Actual, "2.75" }, { F::ca, "Y" }, { F::ct, "N" },
        { F::errorCode, "AL21" }, { F::commodity, "Kiwis" }, { F::remark, "Unit in Defrost Mode" } };

    // The manifest answer comes back before the screen has attached its continuation (an idle worker
    // often wins that race) or long after (the worker held until the screen stands).
    for (bool withManifest : { false, true }) {
        // The manifest row is never removed again, so the pass without it has to come first.
        if (withManifest)
            addManifest();
        for (bool late : { false, true }) {
            for (int round = 0; round < 60; ++round) {
                SCOPED_TRACE(testing::Message() << (withManifest ? "manifest, " : "no manifest, ")
                                                << (late ? "late" : "early") << " answer, round " << round);
                // In the early case the flag starts out true and the task below ends at once. In
                // the late case it blocks the worker, so the screen's own queries queue up behind
                // it.
                std::atomic<bool> release = !late;
                // The task captures a local of this round by reference and must therefore end
                // before the round does.
                QFuture<void> hold = StoreWorker::instance().run([&release] {
                    while (!release)
                        QThread::usleep(100);
                });
                // Waiting makes the worker idle before the screen asks. In the late case a wait
                // here would never end, because the flag is set further down.
                if (!late)
                    hold.waitForFinished();
                // The screen is built directly because open() would wait for loading to finish
                // while the worker is still held.
                auto* screen = shown(new ContainerInfoScreen(container, stored, false, voyage, header[0], header[1]));
                release = true;
                ASSERT_TRUE(waitFor([screen] { return !screen->isBusy(); }));
                EXPECT_EQ(screen->isFormOpen(), withManifest);
                if (!screen->isFormOpen())
                    press(screen, "saveReading");
                ASSERT_TRUE(screen->formField(F::setTemp));
                for (const auto& [field, text] : expected)
                    EXPECT_EQ(screen->formField(field)->text(), text) << readingFieldCaption(field);
                auto* defrost = screen->findChild<QCheckBox*>("defrostBox");
                EXPECT_TRUE(!withManifest || (defrost && defrost->isChecked()));
                EXPECT_EQ(screen->button("saveReading")->text(), "Update");
                // Taking the screen off the stack lets the next round start from the same place.
                navigator.pop();
                // Ends the test at the first failing round, which would otherwise repeat its
                // messages through up to 240 rounds.
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST_F(ContainerInfoScreenTest, moveChecksThePositionAndReplacesTheStackWithAFreshHome)
{
    DataInfo other;
    other.containerNumber = "OTHU0000001";
    other.baroti = "010282";
    storeContainer(other);
    addManifest();
    auto* screen = open();
    EXPECT_TRUE(screen->button("moveContainer")->isVisibleTo(screen));
    struct Case {
        const char* typed;
        const char* toast;
        const char* dialog;
    };
    // A malformed position gives a toast and leaves the move dialog open. A well-formed one that
    // is taken brings up the other dialog without a toast, and the container's own position 010182
    // counts as taken too.
    const Case cases[] = {
        { "", "Please enter baroti", "moveContainerDialog" },
        { "-10182", "Please enter valid baroti", "moveContainerDialog" },
        { "012345", "Please enter valid baroti", "moveContainerDialog" },
        { "01238", "Please enter valid baroti", "moveContainerDialog" },
        { "010182", "", "barotiExistsDialog" },
        { "010282", "", "barotiExistsDialog" },
    };
    for (const auto& c : cases) {
        // Clears the toast so that a message left by the previous case, often the same text,
        // cannot satisfy this one.
        Toast::show("");
        press(screen, "moveContainer");
        ASSERT_TRUE(waitFor([] { return dialogName() == "moveContainerDialog"; }));
        auto* field = topDialog()->findChild<CustomTextFormField*>("newPosition");
        type(field->editor(), c.typed);
        // The editor accepts the text as typed, minus sign included, so the rejection comes from
        // pressing Move.
        EXPECT_EQ(field->text(), c.typed);
        pressDialogButton("Move");
        EXPECT_TRUE(waitFor([&] { return dialogName() == c.dialog && Toast::currentMessage() == c.toast; }))
            << c.typed << ": " << Toast::currentMessage().toStdString();
        // Handles whatever is still queued and checks again, so a toast or dialog that follows
        // late is caught as well.
        runQueuedEvents();
        EXPECT_EQ(Toast::currentMessage(), c.toast) << c.typed;
        EXPECT_EQ(dialogName(), c.dialog) << c.typed;
        finishDialog(topDialog());
        runQueuedEvents();
    }
    press(screen, "moveContainer");
    ASSERT_TRUE(waitFor([] { return dialogName() == "moveContainerDialog"; }));
    type(topDialog()->findChild<CustomTextFormField*>("newPosition")->editor(), "012382");
    pressDialogButton("Move");
    ASSERT_TRUE(waitFor([&] { return topName() == "home 0 0"; }));
    // A depth of one shows that the old screens were replaced and not merely covered by a new
    // home.
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(Toast::currentMessage(), "Baroti updated successfully");
    EXPECT_EQ(SqlHelperVoyage::getBaplieDataContainerWise("ABCU 123456-7").result()->baroti, "012382");
}

TEST_F(ContainerInfoScreenTest, deleteKeepsTheReadingsAndReturnsHomeSkippingItsChecks)
{
    TempDataModel reading;
    reading.containerNo = "ABCU 123456-7";
    SqlHelperVoyage::createTempReport(reading).waitForFinished();
    addManifest();
    auto* screen = open();
    press(screen, "deleteContainer");
    ASSERT_TRUE(waitFor([] { return dialogName() == "deleteContainerDialog"; }));
    pressDialogButton("No");
    EXPECT_EQ(containers().size(), 1u);
    press(screen, "deleteContainer");
    ASSERT_TRUE(waitFor([] { return dialogName() == "deleteContainerDialog"; }));
    pressDialogButton("Yes");
    ASSERT_TRUE(waitFor([&] { return topName() == "home 1 0"; }));
    EXPECT_TRUE(containers().empty());
    // The reading is stored under the container's number and must outlive the container row.
    EXPECT_EQ(readings().size(), 1u);
}

TEST_F(ContainerInfoScreenTest, highlightTogglesTheStoredListAndTheButtonsFollowTheState)
{
    preferences().setStringList(PreferenceKeys::excelFileName, { "manifest.xlsx" });
    addManifest();
    auto* screen = open();
    EXPECT_FALSE(screen->button("updateData")->isVisibleTo(screen));
    EXPECT_TRUE(screen->button("deleteContainer")->isVisibleTo(screen));
    press(screen, "highlightBox");
    // The list keeps the number in its stored form, with space and hyphen, and the second press
    // takes it out again.
    EXPECT_EQ(preferences().getStringList(PreferenceKeys::highlightContainerList),
        (std::vector<std::string> { "ABCU 123456-7" }));
    EXPECT_EQ(screen->button("highlightBox")->text(), "Unhighlight Box");
    press(screen, "highlightBox");
    EXPECT_EQ(preferences().getStringList(PreferenceKeys::highlightContainerList), (std::vector<std::string> {}));
    EXPECT_EQ(screen->button("highlightBox")->text(), "Highlight Box");
}

TEST_F(ContainerInfoScreenTest, historyRepairAndAlarmButtonsOpenTheirScreens)
{
    // With a manifest row the form opens by itself, so the error code field exists even though
    // there is no voyage.
    addManifest();
    auto* screen = open(std::nullopt, false, false);
    press(screen, "createRepairReport");
    EXPECT_EQ(Toast::currentMessage(), "To create repair report, first create new voyage");
    press(screen, "additionalLoadingInfo");
    EXPECT_EQ(Toast::currentMessage(), "To add loading information, first create new voyage");
    press(screen, "viewHistory");
    EXPECT_TRUE(qobject_cast<ViewHistoryScreen*>(navigator.current()));
    navigator.pop();
    // Any value will do, since the check is that opening the alarm code help removes the key. The
    // info screen stays beneath the new one with its typed code intact.
    preferences().setString(PreferenceKeys::alarmCodeData, "x");
    type(screen->formField(F::errorCode)->editor(), "AL21");
    press(screen, "alarmCodeHelp");
    auto* pending = qobject_cast<PendingModuleScreen*>(navigator.current());
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->screenName(), "SearchErrorAlarmCodeScreen");
    EXPECT_FALSE(preferences().containsKey(PreferenceKeys::alarmCodeData));
    EXPECT_EQ(screen->formField(F::errorCode)->text(), "AL21");
}

TEST_F(ContainerInfoScreenTest, theHomeScreensRoutesOpenTheseScreensWithTheirArguments)
{
    // The routes must be installed before HomeRoutes can build these screens.
    ContainerScreensRoutes::install();
    openReport();
    HomeRouteArguments arguments;
    arguments.container = std::make_shared<const DataInfo>(container);
    arguments.reportSaved = false;
    arguments.voyage = voyage;
    arguments.reportDate = header[0];
    arguments.reportTime = header[1];
    auto* screen = qobject_cast<ContainerInfoScreen*>(HomeRoutes::build(HomeTarget::ContainerInfoScreen, arguments));
    ASSERT_TRUE(screen);
    shown(screen);
    ASSERT_TRUE(waitFor([screen] { return !screen->isBusy(); }));
    press(screen, "saveReading");
    EXPECT_TRUE(screen->isFormOpen());
    // These screens are never pushed on the navigator, so a temporary unique_ptr owns each one and
    // deletes it after the comparison.
    EXPECT_EQ(std::unique_ptr<QWidget>(HomeRoutes::build(HomeTarget::CreateVoyageScreen, arguments))->objectName(),
        "CreateVoyageScreen");
    EXPECT_EQ(std::unique_ptr<QWidget>(HomeRoutes::build(HomeTarget::AddContainerScreen, arguments))->objectName(),
        "AddContainerScreen");
    EXPECT_EQ(std::unique_ptr<QWidget>(HomeRoutes::build(HomeTarget::CreateNewTempReport, arguments))->objectName(),
        "CreateNewTempReport");
    press(screen, "createRepairReport");
    auto* pending = qobject_cast<PendingModuleScreen*>(navigator.current());
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->screenName(), "CreateRepairReportScreen");
    navigator.pop();
    press(screen, "alarmCodeHelp");
    EXPECT_EQ(topName(), "SearchErrorAlarmCodeScreen");
    // The routes are set through static calls and would carry over into later tests, so they are
    // cleared here.
    for (auto target : { HomeTarget::ContainerInfoScreen, HomeTarget::CreateVoyageScreen,
             HomeTarget::AddContainerScreen, HomeTarget::CreateNewTempReport })
        HomeRoutes::set(target, nullptr);
    ContainerScreensRoutes::setAlarmCodeSearchScreen(nullptr);
}
