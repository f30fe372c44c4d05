/*
 * Drives the patrol run screen from the officer's side and the tag reader's side, and checks what
 * it shows, what it stores and which calls the reader gets. Picking a start makes the run's rows
 * and begins a poll; a known tag is stamped into its rows and brings up a result dialog, whose Ok
 * leads to the next poll. The scripted reader logs its calls and can hold or fail them, which lets
 * a test fix the order of events. A poll is followed by a wind-up that ends with
 * "finish:Finished!", so many waits look for that call or for isPolling.
 */
#include "patrol_screens_fixture.h"
#include "platform_base/service_locator.h"

#include "platform/core/clock.h"
#include "ship/screens/patrol_route_arguments.h"
#include "ship/screens/start_select_patrol.h"
#include "ship/widgets/patrol_card_list.h"
#include "support/held_store_worker.h"
#include "support/refused_workbooks.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace ship;

namespace {

class StartSelectPatrolTest : public PatrolScreensFixture {
protected:
    void SetUp() override
    {
        PatrolScreensFixture::SetUp();
        patrol.patrolName = "Night round";
        patrol.isStarted = true;
        // B2 lies on both routes. A run therefore has four rows, two for each route, and one scan
        // of B2 concerns two of them. The patrol goes to the screen as an argument and is not
        // saved in the store here.
        patrol.routeDataList = { route("Deck", { "A1", "B2" }), route("Holds", { "B2", "C3" }) };
    }

    // Opens the run and picks 2025-03-03 09:05; the first poll is then waiting.
    StartSelectPatrol* openRun()
    {
        // An active patrol asks for its start as soon as it opens, so the answers have to be
        // queued before the screen is.
        dates->dates.push_back(QDate(2025, 3, 3));
        dates->times.push_back(QTime(9, 5));
        auto* run = open<StartSelectPatrol>("/StartSelectPatrol", QVariant::fromValue(patrol));
        // EXPECT is used because ASSERT cannot return from a function that gives a value; callers
        // get the screen even when the poll did not start.
        EXPECT_TRUE(waitFor([&] { return reader->isPolling(); }));
        return run;
    }

    // Gives the rows of the picked run that are still open. Completed rows drop out of this
    // lookup, so the list becomes empty once the run is saved and closed.
    std::vector<ViewPatrolModal> openRows()
    {
        return await(store().getViewDataByNameAndTime("Night round", "2025-03-03 09:05"));
    }

    PatrolDataList patrol;
};

TEST_F(StartSelectPatrolTest, PickingTheStartMakesOneRowPerCopyAndOneScanStampsTheTagInEveryRoute)
{
    StartSelectPatrol* run = openRun();
    EXPECT_EQ(run->runTime(), "2025-03-03 09:05");
    ASSERT_EQ(openRows().size(), 4u);
    EXPECT_EQ(run->scanButton()->text(), "Scanning...");
    // "&" shows as itself: the text keeps it doubled for Qt and no Alt shortcut is bound.
    const auto buttons = run->findChildren<QPushButton*>();
    const auto pick
        = std::find_if(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->text() == "Pick Date && Time"; });
    ASSERT_NE(pick, buttons.end());
    EXPECT_TRUE((*pick)->shortcut().isEmpty());

    // The clock stands at 10:07:09 on 4 March 2025 by local time. The present offset from UTC is
    // subtracted to get there: two hours ahead of UTC, the instant given is 08:07:09 UTC. The
    // clock must be in place before the tag is presented, as the scan takes its stamp from it.
    ServiceLocator::put<Clock>(std::make_shared<FixedClock>(std::chrono::sys_days(std::chrono::year(2025) / 3 / 4)
        + std::chrono::hours(10) + std::chrono::minutes(7) + std::chrono::seconds(9)
        - std::chrono::seconds(QDateTime::currentDateTime().offsetFromUtc())));
    reader->presentTag({ "B2", "", NfcTagType::unknown });
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogTitle"), "Success");
    EXPECT_EQ(dialogText("patrolDialogMessage"), "Tag Scanned Successfully");
    int stamped = 0;
    for (const ViewPatrolModal& row : openRows()) {
        // One comparison checks both directions: a B2 row must have a stamp, and a row of A1 or C3
        // must have none.
        EXPECT_EQ(row.tagTime.empty(), row.tagNo != "B2") << row.tagNo << " " << row.route;
        if (!row.tagTime.empty()) {
            // The stamp has the day before the month, so 4 March is written "04-03".
            EXPECT_EQ(row.tagTime, "2025-04-03 10:07:09");
            ++stamped;
        }
        EXPECT_EQ(row.userName, "officer@ship.test");
    }
    // One for B2 on the route Deck and one for B2 on Holds.
    EXPECT_EQ(stamped, 2);
    // The key is the tag followed by the checkpoint's location. "Deck B2" is the default location
    // from checkPoint() and not the route called Deck.
    EXPECT_EQ(run->stamps().at("B2Deck B2"), "2025-04-03 10:07:09");
    grab(topDialog(), "run_success_dialog");
    ServiceLocator::remove<Clock>();
    finishDialog(topDialog(), 0);
    // The next poll waits for the wind-up of the last one, then starts once.
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    // One poll came from opening the run and one from Ok.
    EXPECT_EQ(reader->pollsStarted, 2);
    grab(run, "run_screen");
}

TEST_F(StartSelectPatrolTest, TheFirstLoadIsAnsweredFromTheEventLoopSoWhoeverListensHearsIt)
{
    // A store answering before the screen attached its continuation ran it inside the constructor: the
    // stamps were read before anyone could hear `loaded`, and a caller waiting for it waited for ever.
    patrol.isStarted = false;
    // Whether the store answers early depends on the timing of two threads, so one pass could miss
    // it.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The screen is made directly and not through open(), which processes events: `loaded`
        // could then be emitted before the test has connected to it.
        auto* run = new StartSelectPatrol(patrol);
        // No event has been processed since the constructor returned, so stamps found here can
        // only have been read inside it.
        const bool answeredInside = !run->stamps().empty();
        bool loaded = false;
        QObject::connect(run, &StartSelectPatrol::loaded, run, [&loaded] { loaded = true; });
        const bool heard = waitFor([&] { return loaded; });
        // The screen goes before the checks because a failing ASSERT returns at once and would
        // leave it behind, with a connection that writes to the local `loaded`.
        delete run;
        ASSERT_FALSE(answeredInside) << attempt;
        ASSERT_TRUE(heard) << attempt;
    }
}

TEST_F(StartSelectPatrolTest, AnUnknownTagFailsAndStoresNothingAndPollsNeverOverlap)
{
    StartSelectPatrol* run = openRun();
    // A poll is already running, so neither this call nor the click may start a second one.
    run->checkNFCAvailability();
    run->scanButton()->click();
    EXPECT_EQ(reader->pollsStarted, 1);
    reader->presentTag({ "ZZ", "", NfcTagType::unknown });
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogTitle"), "Failed");
    EXPECT_EQ(dialogText("patrolDialogMessage"), "Failed to scan tag");
    // The rows are read back from the store, so a stamp written for a tag the patrol does not have
    // would show up here.
    for (const ViewPatrolModal& row : openRows())
        EXPECT_EQ(row.tagTime, "");
    // Two quick starts during the wind-up give one poll.
    finishDialog(topDialog(), 0);
    run->checkNFCAvailability();
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    // The poll is up by now. Running the queued events gives a second start its chance to come
    // through before the polls are counted.
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(reader->pollsStarted, 2);
    EXPECT_EQ(std::count(reader->calls.begin(), reader->calls.end(), "poll"), 2);
}

TEST_F(StartSelectPatrolTest, TheWindowKeepsWorkingDuringThePauseAndATaglessReadLeavesScanUsable)
{
    StartSelectPatrol* run = openRun();
    // Counts how often the event loop gets to run. A pause that blocked the thread would hold the
    // ticks back, since a QTimer does not make up for the ones it missed.
    int ticks = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++ticks; });
    heartbeat.start(50);
    reader->timeOut();
    ASSERT_TRUE(waitFor([&] { return !run->isScanning(); }));
    EXPECT_EQ(Toast::currentMessage(), "NFC Reader scanning timeout please scan again");
    // The release of the reader marks the end of the pause, so the ticks counted below cover the
    // whole of it.
    ASSERT_TRUE(waitFor([&] {
        return std::find(reader->calls.begin(), reader->calls.end(), "finish:Finished!") != reader->calls.end();
    }));
    // Ten ticks of 50 ms stand for about half a second in which the window kept working.
    EXPECT_GE(ticks, 10);
    EXPECT_EQ(run->scanButton()->text(), "Scan");

    // A tag with an empty id opens no dialog: Scan must stay usable.
    run->scanButton()->click();
    ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
    reader->presentTag({ "", "", NfcTagType::unknown });
    ASSERT_TRUE(waitFor([&] { return !run->isScanning(); }));
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(StartSelectPatrolTest, AFailedScanSaysWhatHappenedAndAMissingReaderIsNamedAsOnTheEnrolScreen)
{
    // The same screen goes through the failures one after another, so a failure that left Scan
    // unusable would make the next round fail as well.
    StartSelectPatrol* run = openRun();
    for (const ScanFailure& failure : scanFailures()) {
        SCOPED_TRACE(failure.what);
        // The first round uses the poll that openRun started; the later ones have to ask for
        // theirs.
        if (!reader->isPolling())
            run->scanButton()->click();
        ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
        // An empty toast keeps the message of the last round from being taken for this one's.
        // "service gone" expects no toast, and would otherwise find the text of the time-out.
        Toast::show("");
        reader->failPoll(failure.error);
        ASSERT_TRUE(waitFor([&] { return !run->isScanning(); }));
        EXPECT_EQ(Toast::currentMessage(), failure.toast);
        // dialogText gives an empty string when no dialog is open, so this also checks that the
        // failures told by a toast open none.
        EXPECT_EQ(dialogText("patrolDialogMessage"), failure.dialogMessage);
        if (QWidget* dialog = topDialog())
            finishDialog(dialog);
        for (const ViewPatrolModal& row : openRows())
            EXPECT_EQ(row.tagTime, "");
    }

    // Without a reader, the same dialog as the enrol screen's.
    reader->nextAvailability = NfcAvailability::notSupported;
    run->scanButton()->click();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogTitle"), "");
    EXPECT_EQ(dialogText("patrolDialogMessage"), "NFC Reader is not available or not enabled");
    EXPECT_FALSE(reader->isPolling());
}

// After a poll the reader gets a pause before it is released ("Finished!"); a Scan meanwhile must still
// say at once that the reader is missing, while a poll waits for the release.
TEST_F(StartSelectPatrolTest, AMissingReaderIsToldAtOnceAlsoWhileTheLastPollWindsUp)
{
    StartSelectPatrol* run = openRun();
    // Counts the releases in the reader's log. Comparing the count before and after a step tells
    // whether the pause had ended by then.
    const auto released = [&] { return std::count(reader->calls.begin(), reader->calls.end(), "finish:Finished!"); };
    // The order of the two values matters: the round without a reader ends by starting a poll, and
    // the second round begins by waiting for it.
    for (const NfcAvailability availability : { NfcAvailability::notSupported, NfcAvailability::available }) {
        SCOPED_TRACE(int(availability));
        ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
        const auto releasesBefore = released();
        reader->timeOut();
        ASSERT_TRUE(waitFor([&] { return !run->isScanning(); }));
        reader->nextAvailability = availability;
        run->scanButton()->click();
        if (availability == NfcAvailability::notSupported) {
            ASSERT_TRUE(waitFor([] { return !dialogText("patrolDialogMessage").isEmpty(); }));
            // The count has not moved, so the dialog came up while the pause was still running.
            EXPECT_EQ(released(), releasesBefore) << "the dialog waited for the reader's pause";
            EXPECT_EQ(dialogText("patrolDialogMessage"), "NFC Reader is not available or not enabled");
            finishDialog(topDialog());
            // Nothing was put off for after the pause: no poll follows it.
            ASSERT_TRUE(waitFor([&] { return released() > releasesBefore; }));
            ASSERT_TRUE(runQueuedEvents());
            EXPECT_FALSE(reader->isPolling());
            reader->nextAvailability = NfcAvailability::available;
            run->scanButton()->click();
        } else {
            ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
            // With a reader present the same click has to wait. By the time the poll is up, the
            // last one's release must be in the log.
            EXPECT_GT(released(), releasesBefore) << "the poll started before the reader was released";
        }
    }
}

// A tag's scan ends in steps (its dialog, the tag's exchange, the reader's pause and release), and the
// officer's "Ok" may come between any two of them, as may a reader's answer. Whatever the order, the scan
// goes on: the next tag is read, or "Scan" is offered and starts a poll.
TEST_F(StartSelectPatrolTest, EveryOrderOfTheEndOfAScanEndsInARunningPollOrAUsableScan)
{
    enum class Step { ok, escape, readerGone };
    struct Action {
        Step step;
        const char* waitHeld = nullptr; // first wait until this call of the reader waits for its answer
        const char* answer = nullptr; // then answer it
    };
    // The two helpers build the common actions: ok() waits for a held call, if one is named, and
    // then presses Ok; answer() waits for the call and lets it return. The step inside answer() is
    // not used, because the loop below goes on to the next action once it has answered.
    const auto ok = [](const char* waitHeld = nullptr) { return Action { Step::ok, waitHeld }; };
    const auto answer = [](const char* call) { return Action { Step::ok, call, call }; };
    const char* progress = "setProgressMessage";
    const char* command = "transceive";
    const char* release = "finish:Finished!";
    const char* availability = "availability";
    // One way the end of a scan can be interleaved. `holding` names the reader calls that stay
    // unanswered until the test answers them, `failing` those that end in an error, and pollGoesOn
    // tells whether a new poll must follow unasked or Scan must be offered instead.
    const struct Ordering {
        const char* what;
        std::vector<std::string> holding;
        std::vector<std::string> failing;
        std::vector<Action> actions;
        bool pollGoesOn;
    } orderings[] = {
        { "Ok while the tag's progress message is out", { progress }, {}, { ok(progress), answer(progress) }, true },
        { "Ok while the tag's command is out", { command }, {}, { ok(command), answer(command) }, true },
        { "Ok while the tag's command is out, and the command fails", { command }, { command },
            { ok(command), answer(command) }, true },
        { "Ok while the reader is released", { release }, {}, { ok(release), answer(release) }, true },
        { "Ok while the reader is released, and the release fails", { release }, { release },
            { ok(release), answer(release) }, true },
        { "Ok before the release, the reader's availability told after it", { release, availability }, {},
            { ok(release), answer(release), answer(availability) }, true },
        { "Ok after the poll has ended", { release }, {}, { answer(release), ok() }, true },
        { "the dialog closed with Escape while the command is out", { command }, {},
            { { Step::escape, command }, answer(command) }, false },
        { "Ok once the reader has gone", { command }, {}, { { Step::readerGone, command }, answer(command) }, false },
    };
    // One ordering on a run just opened; a failing step ends only its own ordering.
    const auto follow = [&](const Ordering& ordering, StartSelectPatrol* run) {
        // The calls are held only from here on, when the first poll is already up. Set before
        // openRun, a held "availability" could keep that poll from starting.
        reader->holding = ordering.holding;
        reader->failingCalls = ordering.failing;
        // With this type the scan sends the tag a command, which the orderings that hold
        // "transceive" wait for.
        reader->presentTag({ "B2", "", NfcTagType::iso18092 });
        ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
        ASSERT_EQ(dialogText("patrolDialogTitle"), "Success");
        for (const Action& action : ordering.actions) {
            if (action.waitHeld) {
                ASSERT_TRUE(waitFor([&] { return reader->isHeld(action.waitHeld); })) << action.waitHeld;
            }
            if (action.answer) {
                reader->answerHeld(action.answer);
                continue;
            }
            // The reader goes missing before Ok is pressed below, so the check that Ok sets off
            // finds none and no poll may follow.
            if (action.step == Step::readerGone)
                reader->nextAvailability = NfcAvailability::notSupported;
            // Escape closes the result dialog without asking for the next tag, so the scan ends
            // there and Scan is offered.
            if (action.step == Step::escape) {
                QTest::keyClick(topDialog(), Qt::Key_Escape);
                ASSERT_EQ(topDialog(), nullptr);
            } else
                finishDialog(topDialog(), 0);
        }
        // From here the calls get their answers at once. Otherwise the release or a later call of
        // a held kind would wait for ever and the checks below would time out.
        reader->holding.clear();
        reader->answerAllHeld();

        if (ordering.pollGoesOn) {
            // The second tag is read where the scan left off.
            ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
            EXPECT_EQ(run->scanButton()->text(), "Scanning...");
            finishAllDialogs();
            reader->presentTag({ "C3", "", NfcTagType::unknown });
            ASSERT_TRUE(waitFor([&] { return !run->stamps().at("C3Deck C3").empty(); }));
        } else {
            // The scan has to come to rest first: no poll, Scan offered, and the release as the
            // reader's latest call. After that the reader is made available again, as one ordering
            // took it away, and a click must start a poll.
            ASSERT_TRUE(waitFor([&] { return !run->isScanning() && !reader->isPolling(); }));
            EXPECT_EQ(run->scanButton()->text(), "Scan");
            ASSERT_TRUE(waitFor([&] { return reader->calls.back() == release; }));
            finishAllDialogs();
            reader->nextAvailability = NfcAvailability::available;
            run->scanButton()->click();
            ASSERT_TRUE(waitFor([&] { return reader->isPolling(); }));
            EXPECT_EQ(run->scanButton()->text(), "Scanning...");
        }
    };
    // Gives the navigator a page to go back to when a run is popped at the end of its round.
    navigator.push(new QLabel("below"));
    for (const Ordering& ordering : orderings) {
        SCOPED_TRACE(ordering.what);
        reader->holding.clear();
        reader->failingCalls.clear();
        reader->nextAvailability = NfcAvailability::available;
        QPointer<StartSelectPatrol> run = openRun();
        ASSERT_TRUE(run);
        follow(ordering, run);
        // Done again here because a failed ASSERT leaves `follow` early, and calls still held
        // would then spoil the next ordering.
        reader->holding.clear();
        reader->answerAllHeld();
        finishAllDialogs();
        navigator.pop();
        // The next round uses the same reader, so it waits until the old screen is really gone.
        // QPointer turns null at that moment.
        ASSERT_TRUE(waitFor([&] { return run.isNull(); }));
    }
}

// The tag's store job ends on the store worker and posts the scan's next step to the run; the run goes
// before that step is delivered. Nothing of the scan may run on the screen that is going.
TEST_F(StartSelectPatrolTest, ARunDeletedWhileItsScanStepIsPostedRunsNoMoreOfTheScan)
{
    QPointer<StartSelectPatrol> run = openRun();
    ASSERT_TRUE(run);
    const std::size_t callsBefore = reader->calls.size();
    {
        // While the worker is held, the tag's store job can be issued but not run, which keeps the
        // job and its next step in a known order.
        HeldStoreWorker held;
        reader->presentTag({ "B2", "", NfcTagType::unknown });
        held.letGo();
    }
    // The worker has ended the tag's job (one worker, in order) and the step after it waits in the queue.
    StoreWorker::instance().run([] {}).waitForFinished();
    // waitForFinished blocks this thread, where await would process events and deliver the step.
    // The step is therefore still queued when the run is deleted.
    delete run.data();
    ASSERT_TRUE(run.isNull());
    // This is the moment at which a step that outlived its screen would run.
    ASSERT_TRUE(runQueuedEvents());
    // The reader is given back once, by the run's end; no step of the scan follows (no progress message, no
    // result dialog, no pause and release).
    const std::vector<std::string> after(
        reader->calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), reader->calls.end());
    // Only the log since the tag was presented is compared. "finish" without a message is the call
    // made by the run's end; "finish:Finished!" would mean that the wind-up had gone on.
    EXPECT_EQ(after, std::vector<std::string> { "finish" });
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(StartSelectPatrolTest, ReopeningAnOpenRunKeepsItsStampsAndSaveAndCloseCompletesEveryOpenRow)
{
    StartSelectPatrol* run = openRun();
    reader->presentTag({ "A1", "", NfcTagType::unknown });
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    finishDialog(topDialog());
    navigator.pop();
    // The reader's pause after the scan ends with its release; the next screen's poll must come after it.
    ASSERT_TRUE(waitFor([&] {
        return std::find(reader->calls.begin(), reader->calls.end(), "finish:Finished!") != reader->calls.end();
    }));

    // Picking the same start again keeps the stamp.
    run = openRun();
    EXPECT_EQ(run->runTime(), "2025-03-03 09:05");
    size_t stamped = 0;
    for (const ViewPatrolModal& row : openRows())
        stamped += !row.tagTime.empty();
    // A1 lies on the route Deck alone, so its scan stamped one row.
    EXPECT_EQ(stamped, 1u);
    // Four and not eight: picking the same start again takes up the rows that are there instead of
    // adding a second set.
    EXPECT_EQ(openRows().size(), 4u);

    run->showAlertDialog();
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(dialogText("patrolDialogTitle"), "Save & close \nPrevious Patrol??");
    grab(topDialog(), "run_save_close_dialog");
    finishDialog(topDialog(), 0);
    ASSERT_TRUE(waitFor([&] { return openRows().empty(); }));
    // This lookup gives the completed rows. Four shows that the three rows without a stamp were
    // completed together with the scanned one.
    EXPECT_EQ(await(store().getViewDataByID("Night round", "2025-03-03 09:05")).size(), 4u);
}

// The back arrow closes the run once the reader is given back; a page that opened on top meanwhile stays.
TEST_F(StartSelectPatrolTest, BackClosesTheRunsOwnPageAlsoWhenAnotherOpenedOnTopBeforeTheReaderWasGivenBack)
{
    navigator.push(new QLabel("below"));
    QPointer<StartSelectPatrol> run = openRun();
    ASSERT_TRUE(run);
    // The reader's answer to "finish" is held back, which leaves time to open another page between
    // the click on Back and the closing of the run.
    reader->holding = { "finish" };
    for (QToolButton* button : run->findChildren<QToolButton*>())
        if (button->toolTip() == "Back")
            button->click();
    // Checked without waiting: the click itself must already have asked the reader to finish.
    ASSERT_TRUE(reader->isHeld("finish"));
    auto* over = new QLabel("over");
    navigator.push(over);
    reader->answerHeld("finish");
    ASSERT_TRUE(waitFor([&] { return run.isNull(); }));
    EXPECT_EQ(navigator.current(), over);
    // "below" and "over" are left, so the run was taken out from between them. Popping the top
    // page instead would have removed "over".
    EXPECT_EQ(navigator.depth(), 2);
}

TEST_F(StartSelectPatrolTest, EveryWayOutOfTheRunEndsItsPollSoTheNextScanGetsTheReader)
{
    struct Way {
        const char* name;
        std::function<void(StartSelectPatrol*)> leave;
    };
    const Way ways[] = {
        { "back",
            [](StartSelectPatrol* run) {
                for (QToolButton* button : run->findChildren<QToolButton*>())
                    if (button->toolTip() == "Back")
                        button->click();
            } },
        { "save and close",
            [](StartSelectPatrol* run) {
                run->showAlertDialog();
                // These lambdas capture nothing, so the fixture's waitFor, a member function, is
                // out of reach and QTest is called directly.
                ASSERT_TRUE(QTest::qWaitFor([] { return topDialog() != nullptr; }));
                finishDialog(topDialog(), 0);
            } },
        { "stack replaced", [this](StartSelectPatrol*) { navigator.replaceAll(new QLabel("elsewhere")); } },
    };
    // Back needs a page under the run to return to.
    navigator.push(new QLabel("below"));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        StartSelectPatrol* run = openRun();
        ASSERT_TRUE(run->isScanning());
        QPointer<StartSelectPatrol> watched(run);
        // Emptied so that a message shown after leaving, such as one for the poll that was cut
        // short, would be noticed below.
        Toast::show("");
        way.leave(run);
        ASSERT_TRUE(waitFor([&] { return watched.isNull(); }));
        EXPECT_FALSE(reader->isPolling());
        EXPECT_EQ(Toast::currentMessage(), "") << "nothing is reported for a screen that is gone";

        // The reader answers the next screen's scan at once, and its tag goes there.
        QFuture<NfcTag> next = reader->poll(std::chrono::seconds(1));
        EXPECT_TRUE(reader->isPolling());
        reader->presentTag({ "B2", "", NfcTagType::unknown });
        // No event is processed between the tag and this check, so the reader must have answered
        // straight away.
        ASSERT_TRUE(next.isFinished());
        EXPECT_EQ(next.result().id, "B2");
    }
}

TEST_F(StartSelectPatrolTest, AnOngoingFileMergesMatchingRowsAndListsTheOthers)
{
    StartSelectPatrol* run = openRun();
    ViewPatrolModal stamped = runRow("Night round", "2025-03-03 09:05", "C3", false, "2025-03-03 09:30:00");
    // runRow puts every row on the route "R1", which this patrol does not have. C3 belongs to
    // Holds, and the route has to be right for the row to match.
    stamped.route = "Holds";
    // The two other rows differ from the matching one in a single field each, the start or the
    // route. Both must be refused, which makes the 2 in the dialog.
    ViewPatrolModal otherTime = stamped;
    otherTime.selectedDateAndTime = "2025-03-03 10:00";
    ViewPatrolModal otherRoute = stamped;
    otherRoute.route = "Bridge";
    const QString path = folder.file("ongoing.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(
        OrderedJson::array({ stamped.toJsonForSave(), otherTime.toJsonForSave(), otherRoute.toJsonForSave() }).dump()));
    // Closing writes the buffered text out, so the import finds the whole file.
    file.close();
    run->importTextViewPatrolFromFile(path.toStdString());
    ASSERT_TRUE(waitFor([] { return topDialog() != nullptr; }));
    EXPECT_EQ(topDialog()->findChildren<QLabel*>().at(2)->text(), "2 tag are not matched");
    grab(topDialog(), "run_no_data_match");
    finishDialog(topDialog());
    const auto rows = openRows();
    ASSERT_EQ(rows.size(), 4u);
    // The stamp from the file must land in the C3 row of Holds and in no other of the four.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                  [](const ViewPatrolModal& r) { return r.tagTime == "2025-03-03 09:30:00"; }),
        1);
}

TEST_F(StartSelectPatrolTest, AnOngoingFileTheRunCannotTakeIsToldWithItsReasonAndChangesNoRow)
{
    StartSelectPatrol* run = openRun();
    // A copy of the rows from before the imports. Comparing whole rows with it afterwards would
    // show a change in any field, not just a new stamp.
    const auto before = openRows();
    ASSERT_EQ(before.size(), 4u);
    const QString path = folder.file("ongoing.txt");
    // `reason` is the second line of the toast. The entry over the size limit leaves `bytes` empty
    // and sets the flag for the file writer instead.
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
        bool overSizeLimit = false;
    } files[] = {
        { "an empty list", "[]", "the file holds no run rows" },
        { "a list of numbers", "[1, 2]", "the file is not a list of run rows" },
        { "plain text", "Bridge A1\n", "the file is not a patrol data file, as its text is not JSON" },
        { "a file over the size limit", "", ImportFileTooLarge::text, true },
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        writeRefusedWorkbook(path, RefusedWorkbook { file.what, file.bytes, "", file.overSizeLimit });
        // The wait below ends at the first toast that is not empty, so the text of the last round
        // has to go first.
        Toast::show("");
        run->importTextViewPatrolFromFile(path.toStdString());
        EXPECT_TRUE(waitFor([&] { return !Toast::currentMessage().isEmpty(); }));
        EXPECT_EQ(Toast::currentMessage().toStdString(), "Please select valid file\n" + file.reason);
        EXPECT_EQ(topDialog(), nullptr);
        EXPECT_EQ(openRows(), before);
    }
}

TEST_F(StartSelectPatrolTest, AnInactivePatrolShowsNoScanAndAsksForAStartBeforeExchanges)
{
    patrol.isStarted = false;
    auto* run = open<StartSelectPatrol>("/StartSelectPatrol", QVariant::fromValue(patrol));
    // The list fills after the screen has opened; two rows are the patrol's two routes.
    ASSERT_TRUE(waitFor([&] { return run->list()->cards()->rowCount() == 2; }));
    // An inactive patrol has no Scan button at all, so the accessor gives null and must be checked
    // before use in such a state.
    EXPECT_EQ(run->scanButton(), nullptr);
    EXPECT_TRUE(dates->dateRequests.empty());
    // Calling the check directly, without the button, must not start a poll either.
    run->checkNFCAvailability();
    EXPECT_EQ(reader->pollsStarted, 0);
    // No start was picked, so the export stops at a toast that asks for one.
    run->exportTextViewPatrols();
    EXPECT_EQ(Toast::currentMessage(), "Please select date&time");
    grab(run, "run_inactive");
}

} // namespace
