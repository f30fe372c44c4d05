/*
 * Presses the buttons of the home screen's panels and checks what each one answers: a toast, a
 * question, a pushed screen or an open-file dialog. The answer depends on whether a plan, a voyage
 * and a report are present, so prepare() sets up these three before a press. Pushed screens are
 * read from the navigator and its record of openings, file requests from the fake picker. Other
 * tests follow the voyage box, the report button and the closing of an open report. Screens are
 * mostly held by QPointer, so one deleted along the way shows up as null.
 */
#include "home_screen_fixture.h"

#include "platform/settings/keys/temp_report_keys.h"
#include "support/queued_events.h"
#include "support/top_dialog.h"
#include "ui/plan/home/action_panels.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

enum class Plan { none, some };
enum class Voyage { none, some };
enum class Report { closed, open };

// One row of the button table. A null question, pushed or pickTitle is itself checked: no dialog,
// no new screen or no file request may appear. A null toast checks nothing. Rows that start an
// import can leave the first three null and name only the file dialog's title, and importSpares
// expects both a file request and a toast.
struct PanelCase {
    const char* button;
    Plan plan;
    Voyage voyage;
    Report report;
    // Exactly one of these is set: the toast, the question's title or the screen pushed.
    const char* toast;
    const char* question;
    const char* pushed;
    // The open-file dialog's title, when the button starts an import.
    const char* pickTitle;
};

} // namespace

class HomePanelsTest : public HomeScreenFixture {
protected:
    // Shows a fresh home screen and fills it in the order plan, voyage, report. The plan goes
    // through loadPlan, while the voyage and the report header are handed directly to the screen's
    // state through the test seam. The caller gets a plain pointer and does not own the screen;
    // the navigator may delete it, so callers that pop screens wrap the result in a QPointer.
    ContainerLayoutScreen* prepare(Plan plan, Voyage voyage, Report report)
    {
        ContainerLayoutScreen* screen = showHome();
        if (plan == Plan::some)
            loadPlan(screen, { stowageRow("ABCU1234565", "010282", "NLRTM") });
        ContainerLayoutScreenState& state = screen->state();
        if (voyage == Voyage::some) {
            VoyageModel current;
            current.id = 7;
            current.voyageNo = "023W";
            HomeStateTestSeam::session(state).takeVoyages({ current });
        }
        if (report == Report::open)
            HomeStateTestSeam::report(state).takeHeader({ "2026-12-01", "8:0", "21", "18", "01-12-2026 08:00:00" });
        return screen;
    }
};

TEST_F(HomePanelsTest, eachButtonAnswersByPlanVoyageAndReport)
{
    // The newTempReport rows show how its conditions rank: a voyage without a plan asks for the
    // baplie, a plan without a voyage asks for a voyage, both together open the form, and a report
    // already open turns the press into a question.
    const PanelCase cases[] = {
        { "importBaplie", Plan::some, Voyage::none, Report::closed, nullptr, "Clear Data", nullptr },
        { "importContainerList", Plan::none, Voyage::none, Report::closed, nullptr, nullptr, nullptr,
            "Select container list" },
        { "importContainerList", Plan::some, Voyage::none, Report::closed, nullptr, "Clear Data", nullptr },
        { "viewContainerList", Plan::none, Voyage::none, Report::closed, "First import baplie", nullptr, nullptr },
        { "viewContainerList", Plan::some, Voyage::none, Report::closed, nullptr, nullptr, "BaplieExcelScreen" },
        { "addContainer", Plan::none, Voyage::none, Report::closed, nullptr, nullptr, "AddContainerScreen" },
        { "exportBaplie", Plan::none, Voyage::none, Report::closed, "First add container or import baplie", nullptr,
            nullptr },
        { "importManifest", Plan::none, Voyage::none, Report::closed, "First import baplie", nullptr, nullptr },
        { "importManifest", Plan::some, Voyage::none, Report::closed, nullptr, nullptr, nullptr,
            "Select reefer manifest" },
        { "importSpares", Plan::none, Voyage::none, Report::closed, "First import baplie", nullptr, nullptr },
        { "importSpares", Plan::some, Voyage::none, Report::closed, "Please select valid file", nullptr, nullptr,
            "Select spares inventory" },
        { "createVoyage", Plan::none, Voyage::none, Report::closed, "First import baplie", nullptr, nullptr },
        { "createVoyage", Plan::some, Voyage::some, Report::closed, nullptr, nullptr, "CreateVoyageScreen" },
        { "newTempReport", Plan::none, Voyage::some, Report::closed, "First import baplie", nullptr, nullptr },
        { "newTempReport", Plan::some, Voyage::none, Report::closed, "Please create new voyage", nullptr, nullptr },
        { "newTempReport", Plan::some, Voyage::some, Report::closed, nullptr, nullptr, "CreateNewTempReport" },
        { "newTempReport", Plan::some, Voyage::some, Report::open, nullptr, "Close Previous Temp Report", nullptr },
        { "viewTempReport", Plan::some, Voyage::some, Report::open, nullptr, nullptr, "ReportListScreen" },
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.button);
        while (navigator.depth() > 0 && navigator.canPop())
            navigator.pop();
        // The screens popped above go while the waits below run the event loop, and the one pressed
        // must outlive its button's work: a screen that went is a failure here, not a read of freed memory.
        QPointer<ContainerLayoutScreen> screen = prepare(c.plan, c.voyage, c.report);
        // Toast, openings and file requests are shared by all rows. They are emptied after
        // prepare() and before the press, so that an answer left by an earlier row can't satisfy
        // this row's checks.
        Toast::show("");
        opened.clear();
        picker->pickRequests.clear();
        ASSERT_TRUE(screen);
        press(screen, c.button);
        if (c.pickTitle) {
            EXPECT_TRUE(waitFor([&] { return !picker->pickRequests.empty(); }));
            // The wait above only records a failure and goes on, so the list may still be empty
            // here; front() must not be called then.
            EXPECT_EQ(picker->pickRequests.empty() ? "" : picker->pickRequests.front().dialogTitle, c.pickTitle);
            // The wait also ends when the screen is gone, because its state can't be read any
            // more; the assertion after it reports that case.
            EXPECT_TRUE(waitFor([&] { return !screen || !screen->state().screenFlags().loaderVisible; }));
            ASSERT_TRUE(screen) << "the home screen went while its import ran";
        } else {
            EXPECT_TRUE(picker->pickRequests.empty());
        }
        if (c.toast) {
            EXPECT_TRUE(waitFor([&] { return Toast::currentMessage() == c.toast; }))
                << Toast::currentMessage().toStdString();
        }
        if (c.question) {
            EXPECT_TRUE(waitFor([&] { return dialogTitle() == c.question; })) << dialogTitle().toStdString();
        } else {
            EXPECT_EQ(topDialog(), nullptr);
        }
        if (c.pushed) {
            EXPECT_TRUE(waitFor([&] { return topName() == c.pushed; })) << topName().toStdString();
        } else {
            EXPECT_TRUE(opened.empty());
        }
        // Dialogs are closed and the store worker finishes what the button started before the
        // container rows are deleted. Deleting earlier could let late work write rows again, and
        // the next row with Plan::none would no longer start from an empty plan.
        finishAllDialogs();
        StoreWorker::instance().waitForIdle();
        SqlHelperVoyage::deleteBaplieContainer().waitForFinished();
        ASSERT_TRUE(screen) << "the home screen went under its own buttons";
    }
}

TEST_F(HomePanelsTest, theVoyageFormOpensAsAnEditOfTheCurrentVoyageAndTheReportButtonsFollowTheReport)
{
    QPointer<ContainerLayoutScreen> screen = prepare(Plan::some, Voyage::some, Report::closed);
    // isVisibleTo() tells whether the button would show if the screen did, so the answer holds
    // even when the window is hidden or another page covers the screen.
    EXPECT_FALSE(screen->findChild<QPushButton*>("viewTempReport")->isVisibleTo(screen));
    press(screen, "createVoyage");
    ASSERT_TRUE(waitFor([&] { return topName() == "CreateVoyageScreen"; }));
    // With a current voyage present the form must be told to edit it, and the voyage it receives
    // is the one from prepare().
    EXPECT_FALSE(opened.back().arguments.newVoyage);
    EXPECT_EQ(opened.back().arguments.voyage->voyageNo, "023W");
    navigator.pop();
    ASSERT_TRUE(screen) << "popping the form took the home screen with it";

    // A header that isn't empty is enough to bring the button out, without building the screen
    // again.
    HomeStateTestSeam::report(screen->state()).takeHeader({ "2026-12-01", "8:0" });
    EXPECT_TRUE(screen->findChild<QPushButton*>("viewTempReport")->isVisibleTo(screen));
}

TEST_F(HomePanelsTest, aNewScreenShowsNoReportButtonOrBoxesBeforeItsStateHasAny)
{
    ContainerLayoutScreen* screen = showHome();
    EXPECT_FALSE(screen->findChild<QPushButton*>("viewTempReport")->isVisibleTo(screen));
    for (QWidget* box : screen->findChildren<QWidget*>("infoBox"))
        EXPECT_FALSE(box->isVisibleTo(screen));
}

// The voyage's box under "Create new voyage" shows its number; a voyage saved without one (no field of
// the form is required) leaves no empty frame there.
TEST_F(HomePanelsTest, theVoyageBoxShowsOnlyAVoyageNumber)
{
    const struct {
        const char* what;
        std::optional<std::string> number;
        QString shown; // empty: no box
    } cases[] = {
        { "a number", "023W", "023W" },
        { "an empty number", "", "" },
        { "no number", std::nullopt, "" },
        { "blanks", "  ", "" },
    };
    // One screen serves all cases, and each takeVoyages() call gives it a new list under the same
    // id. Since the case with a number comes first, the later ones also check that its box goes
    // away again.
    QPointer<ContainerLayoutScreen> screen = prepare(Plan::some, Voyage::none, Report::closed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VoyageModel voyage;
        voyage.id = 7;
        voyage.voyageNo = c.number;
        HomeStateTestSeam::session(screen->state()).takeVoyages({ voyage });
        runQueuedEvents();
        QStringList shown;
        for (QLabel* box : screen->findChildren<QLabel*>("infoBox"))
            if (box->isVisibleTo(screen))
                shown << box->text();
        // Joining the texts makes an extra box visible in the failure: a second one would give
        // "023W | ..." instead of "023W".
        EXPECT_EQ(shown.join(" | ").toStdString(), c.shown.toStdString());
    }
}

TEST_F(HomePanelsTest, newReportCancelKeepsTheReportAndConfirmOpensTheForm)
{
    PreferencesStore& preferences = PreferencesStore::instance();
    // These entries and the header set by prepare() are the two places a report lives in, and the
    // test checks both: Cancel must leave them alone and Confirm must clear them.
    preferences.setStringList(PreferenceKeys::newReportData, { "2026-12-01", "8:0", "21", "18", "x" });
    preferences.setBool(PreferenceKeys::saveReport, false);
    preferences.setBool(PreferenceKeys::createNewTemp, true);
    QPointer<ContainerLayoutScreen> screen = prepare(Plan::some, Voyage::some, Report::open);
    HomeStateTestSeam::marks(screen->state()).addReportMarks({ "ABCU1234565" }, {});

    press(screen, "newTempReport");
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Close Previous Temp Report"; }));
    ASSERT_TRUE(answer("Cancel"));
    // Waiting until nothing is left to run gives a wrongly started reset or form the time to show
    // before the checks that nothing changed.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(screen->state().report().reportHeader.empty());
    EXPECT_TRUE(preferences.containsKey(PreferenceKeys::newReportData));
    EXPECT_TRUE(opened.empty());

    // The same question must come again, as the cancelled press left the report open.
    press(screen, "newTempReport");
    ASSERT_TRUE(waitFor([&] { return dialogTitle() == "Close Previous Temp Report"; }));
    ASSERT_TRUE(answer("Confirm"));
    ASSERT_TRUE(waitFor([&] { return topName() == "CreateNewTempReport"; }));
    // The entries have to be gone, not just reset: saveReport was stored as false above and would
    // still count as present.
    for (PreferenceKey key :
        { PreferenceKeys::saveReport, PreferenceKeys::createNewTemp, PreferenceKeys::newReportData })
        EXPECT_FALSE(preferences.containsKey(key)) << key.name();
    EXPECT_TRUE(screen->state().report().reportHeader.empty());
    EXPECT_TRUE(screen->state().marks().reportedStampedList.empty());
    // Left without saving: no report is open and the view-report button is gone.
    navigator.pop();
    ASSERT_TRUE(waitFor([&] { return topName() == "ContainerLayoutScreen"; }));
    ASSERT_TRUE(waitUntilIdle());
    ASSERT_TRUE(screen) << "popping the form took the home screen with it";
    EXPECT_TRUE(screen->state().report().reportHeader.empty());
    EXPECT_FALSE(screen->findChild<QPushButton*>("viewTempReport")->isVisibleTo(screen));
}
