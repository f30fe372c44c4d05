/*
 * Runs the update screen and the start-up update alert against a loopback server that plays the
 * version listing, with fakes for connectivity and for opening links. A test publishes a version
 * relative to the running one, sets the network state, opens a screen and waits for its result
 * before reading texts, dialogs and request counts. Settings, timeout and services are global, so
 * the fixture sets them before each test and takes most of them back afterwards. Stored
 * preferences carry the alert's memory from one alert to the next within a test.
 */
#include "common/accounts/connection_check.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "kit/dialogs/update_alert.h"
#include "platform/doubles/fake_connectivity_client.h"
#include "platform/doubles/fake_url_launcher.h"
#include "platform/services/update_prompt.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/link_settings.h"
#include "platform/settings/preferences_store.h"
#include "platform/settings/version_info.h"
#include "platform_base/service_locator.h"
#include "support/loopback_http_server.h"
#include "support/queued_events.h"
#include "ui/info/app_update_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Network = ConnectivityResult;

class AppUpdateScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace std::chrono_literals;
        // The services and links have to be in place before a test opens a screen, because nothing
        // is passed to the screen's constructor.
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put<ConnectivityClient>(connectivity);
        ServiceLocator::put<UrlLauncher>(launcher);
        // Long enough for the loopback listing on a busy machine; the stalled case shortens it.
        UpdatePrompt::setRequestTimeout(10s);
        LinkSettings links;
        links.updateListingUrl = server.url();
        links.storeListingUrl = "https://store.vantrel.test/listing";
        LinkSettings::setCurrent(links);
        // This is the application's own subscription to network changes. It accounts for the 1
        // that remains in the subscriber count once an update screen has closed.
        connection = std::make_unique<ConnectionCheck>(*connectivity);
        connection->initConnectionCheck();
        navigator.resize(600, 700);
        navigator.push(new QLabel("home")); // the page the screens are pushed over
        navigator.show();
        Toast::setHost(&navigator); // a link not opened is told
    }
    void TearDown() override
    {
        // The host points at the navigator member, which is destroyed after TearDown, so the toast
        // lets go of it first.
        Toast::setHost(nullptr);
        // Closes stacked dialogs from the top down. The loop ends because a finished dialog no
        // longer counts as topmost.
        while (ModalDialog* dialog = ModalDialog::topmost())
            dialog->finish();
        LinkSettings::setCurrent({});
        UpdatePrompt::setRequestTimeout(UpdatePrompt::defaultTimeout);
        ServiceLocator::remove<ConnectivityClient>();
        ServiceLocator::remove<UrlLauncher>();
    }

public:
    // Answers with the running version, its last number moved by step: for 2.3.9 a step of 1 gives
    // 2.3.10, since the part is added as a number and not as text. Without a dot, rfind returns
    // npos, npos + 1 wraps to 0 and the whole name is taken as the number. The last part must
    // start with a number, or stoi throws.
    void publish(int step)
    {
        const std::string name = VersionInfo::current().versionName;
        const auto dot = name.rfind('.');
        const std::string version = name.substr(0, dot + 1) + std::to_string(std::stoi(name.substr(dot + 1)) + step);
        server.answer(200, QByteArray("{\"version\": \"") + version.c_str() + "\"}");
    }

protected:
    // The navigator owns the screen from here on. Popping it leads to its deletion, so the
    // returned pointer must not be used after that.
    AppUpdateScreen* open()
    {
        auto* screen = new AppUpdateScreen;
        navigator.push(screen);
        return screen;
    }

    // Waits until the screen shows a finished result (or the offline text stays).
    static bool settled(AppUpdateScreen* screen)
    {
        // Both flags are needed, so that an idle screen without a result does not pass. A result
        // that already stands passes at once, so a repeated check has to reset the flags before
        // this is called.
        return QTest::qWaitFor([&] { return !screen->isChecking && screen->hasResult; }, 5000);
    }
    // Waits until every update check started has had its answer: each check's network access goes once
    // its answer is read.
    static bool everyCheckAnswered()
    {
        // Each running check keeps a network manager as a direct child of the application, so an
        // empty list means that none is pending. The queued events that follow let the screens act
        // on the last answer.
        const bool answered = QTest::qWaitFor(
            [] {
                return QCoreApplication::instance()
                    ->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly)
                    .isEmpty();
            },
            10000);
        runQueuedEvents();
        return answered;
    }

    // Counts over all widgets because topmost() shows one dialog and would hide a second one
    // beneath it. Closed dialogs that still await deletion are left out by the visibility test.
    static int dialogsOpen()
    {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            if (widget->objectName() == "updateAvailableDialog" && widget->isVisible())
                ++count;
        return count;
    }
    // A failed assertion in here ends only this helper; the calling test records the failure and
    // goes on.
    static void pressInDialog(const QString& caption)
    {
        ASSERT_NE(ModalDialog::topmost(), nullptr);
        // Returns right after the click, since the click may close the dialog whose buttons the
        // loop is walking. Reaching the end means that no caption matched.
        for (QPushButton* button : ModalDialog::topmost()->findChildren<QPushButton*>())
            if (button->text() == caption)
                return button->click();
        FAIL() << "no button " << caption.toStdString();
    }

public:
    // Public, like publish(), because the case lambdas reach it through an AppUpdateScreenTest
    // reference, which they could not do with a protected member.
    LoopbackHttpServer server;

protected:
    // Shared with the service locator, so a test steers the same objects that the screens use.
    std::shared_ptr<FakeConnectivityClient> connectivity = std::make_shared<FakeConnectivityClient>();
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
    // Declared after connectivity and therefore destroyed before it, so the client it was built on
    // still exists at that moment.
    std::unique_ptr<ConnectionCheck> connection;
    Navigator navigator;
};

// Comparing with the whole list also shows that neither an old result nor "Tap to check again" is
// left on the screen.
const QStringList offlineText { "No internet connection.\nPlease connect to the internet and try again." };

} // namespace

TEST_F(AppUpdateScreenTest, theListingDecidesWhatAnOnlineScreenShows)
{
    // Each row prepares the listing before its screen opens. The last two rows change global
    // settings that are only restored in TearDown, so they have to come after the rows that need
    // the normal timeout and address.
    const struct {
        const char* what;
        std::function<void(AppUpdateScreenTest&)> listing;
        QStringList shown;
        int dialogs;
    } cases[] = {
        { "higher", [](AppUpdateScreenTest& t) { t.publish(1); },
            { "Update is available!", "Please update to the latest version." }, 1 },
        { "equal", [](AppUpdateScreenTest& t) { t.publish(0); },
            { "No update available", "You have the latest version.", "Tap to check again" }, 0 },
        { "lower", [](AppUpdateScreenTest& t) { t.publish(-1); },
            { "No update available", "You have the latest version.", "Tap to check again" }, 0 },
        { "not found", [](AppUpdateScreenTest& t) { t.server.answer(404, "{}"); },
            { "Could not check for updates.\nThe update listing answered with status 404.", "Tap to check again" }, 0 },
        { "stalled",
            [](AppUpdateScreenTest& t) {
                // The server holds back its answer, so the shorter timeout brings the failure
                // after 400 ms instead of 10 seconds.
                t.server.stall();
                UpdatePrompt::setRequestTimeout(std::chrono::milliseconds(400));
            },
            { "Could not check for updates.\nThe update listing could not be reached: it did not answer in time.",
                "Tap to check again" },
            0 },
        { "unreachable",
            [](AppUpdateScreenTest&) {
                LinkSettings links = LinkSettings::current();
                links.updateListingUrl = LoopbackHttpServer::refusingUrl();
                LinkSettings::setCurrent(links);
            },
            { "Could not check for updates.\nThe update listing could not be reached: the connection was refused.",
                "Tap to check again" },
            0 },
    };
    // The application already follows an online network, so the screen gets both the one-time answer
    // and a first change event: two triggers, one request.
    connectivity->current = { Network::wifi };
    connectivity->emitChange({ Network::wifi });
    for (const auto& c : cases) {
        c.listing(*this);
        // The server's count runs on through all rows, so only the difference belongs to this one.
        const int requestsBefore = server.requests;
        AppUpdateScreen* screen = open();
        // No event has been processed since the push, so this is what the screen shows before any
        // answer can arrive.
        EXPECT_EQ(screen->shownTexts(), QStringList { "Checking for updates..." }) << c.what;
        ASSERT_TRUE(settled(screen)) << c.what;
        // The earlier check's answer would show once it has come.
        ASSERT_TRUE(everyCheckAnswered()) << c.what;
        EXPECT_EQ(screen->shownTexts(), c.shown) << c.what;
        EXPECT_EQ(dialogsOpen(), c.dialogs) << c.what;
        // The unreachable row asks another address, so this server's count does not move. One side
        // is a std::string, which makes the comparison look at the text and not at the pointers.
        if (c.what != std::string("unreachable")) {
            EXPECT_EQ(server.requests - requestsBefore, 1) << c.what;
        }
        // The next row counts open dialogs again, so this row's dialog and screen have to go
        // first.
        while (ModalDialog* dialog = ModalDialog::topmost())
            dialog->finish();
        navigator.pop();
        QCoreApplication::processEvents();
    }
}

TEST_F(AppUpdateScreenTest, openedOfflineItWaitsForTheNetworkAndThenChecksByItself)
{
    publish(0);
    // current answers the one-time query that a new screen makes, while emitChange() feeds the
    // subscribers. The tests use them separately to start in one state and move to another.
    connectivity->current = { Network::none };
    AppUpdateScreen* screen = open();
    // The connectivity answer and the screen's first check come from the queue.
    runQueuedEvents();
    EXPECT_EQ(screen->shownTexts(), offlineText);
    // Being offline must prevent the request itself, not just hide its failure.
    EXPECT_EQ(server.requests, 0);
    connectivity->emitChange({});
    EXPECT_EQ(screen->shownTexts(), offlineText); // an empty list is offline too
    connectivity->emitChange({ Network::ethernet });
    // The change reaches the screen inside emitChange(), so the new text is there without waiting.
    EXPECT_EQ(screen->shownTexts(), QStringList { "Checking for updates..." });
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->shownTexts().front(), "No update available");
    EXPECT_EQ(server.requests, 1);

    // Going offline hides the result; back online checks again.
    publish(1);
    connectivity->emitChange({ Network::none });
    EXPECT_EQ(screen->shownTexts(), offlineText);
    connectivity->emitChange({ Network::wifi });
    ASSERT_TRUE(settled(screen));
    // The published version was raised in between, so this text can only come from a new request
    // and not from the earlier result being shown again.
    EXPECT_EQ(screen->shownTexts().front(), "Update is available!");
    EXPECT_EQ(dialogsOpen(), 1);
}

TEST_F(AppUpdateScreenTest, laterKeepsTheResultAndUpdateNowOpensTheStoreListing)
{
    publish(1);
    connectivity->current = { Network::wifi };
    AppUpdateScreen* screen = open();
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(dialogsOpen(), 1);
    // The dialog can only be left through one of its buttons.
    EXPECT_FALSE(ModalDialog::topmost()->isDismissible());
    pressInDialog("Later");
    EXPECT_TRUE(QTest::qWaitFor([] { return dialogsOpen() == 0; }, 5000));
    // Gives a late launch the chance to show up before the list is expected to be empty.
    runQueuedEvents();
    EXPECT_EQ(screen->shownTexts().front(), "Update is available!");
    EXPECT_TRUE(launcher->launched.empty());

    // "Later" does not silence the screen: a check started by hand brings the dialog back for the
    // same version.
    screen->checkForUpdates();
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(dialogsOpen(), 1);
    pressInDialog("Update Now");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher->launched.empty(); }, 2000));
    EXPECT_EQ(launcher->launched, std::vector<std::string> { "https://store.vantrel.test/listing" });

    // A store listing the system cannot open: the dialog closes and the failure is told.
    launcher->accept = false;
    // The earlier launch would otherwise still be in the list, and the comparison below expects
    // one entry.
    launcher->launched.clear();
    screen->checkForUpdates();
    ASSERT_TRUE(settled(screen));
    pressInDialog("Update Now");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Toast::currentMessage().isEmpty(); }, 2000));
    EXPECT_EQ(Toast::currentMessage(),
        "Could not open https://store.vantrel.test/listing: no application on this computer opens it.");
    // The fake notes the address even when it refuses it, so one entry means one attempt without a
    // retry.
    EXPECT_EQ(launcher->launched, std::vector<std::string> { "https://store.vantrel.test/listing" });
    EXPECT_EQ(dialogsOpen(), 0);
}

// "Update Now" would open nothing without a store listing: neither the screen's dialog nor the start-up
// alert offers it, and both say which setting is missing.
TEST_F(AppUpdateScreenTest, withoutAStoreListingNoDialogOffersUpdateNowAndEachSaysWhatIsMissing)
{
    publish(1);
    LinkSettings links = LinkSettings::current();
    // Only the store address is emptied. The copy keeps the loopback listing, so the check still
    // finds the higher version.
    links.storeListingUrl.clear();
    LinkSettings::setCurrent(links);
    connectivity->current = { Network::wifi };
    // Reads the topmost dialog at the moment of the call, so one must be open. The same lambda
    // serves the screen's dialog and later the alert.
    auto captions = [] {
        QStringList texts;
        for (QPushButton* button : ModalDialog::topmost()->findChildren<QPushButton*>())
            texts << button->text();
        return texts;
    };
    // Picks the label by the setting's name, whatever the order of the labels. An empty string
    // means that no label mentions it.
    auto message = [] {
        for (QLabel* label : ModalDialog::topmost()->findChildren<QLabel*>())
            if (label->text().contains("storeListingUrl"))
                return label->text();
        return QString();
    };

    AppUpdateScreen* screen = open();
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(dialogsOpen(), 1);
    EXPECT_EQ(captions(), QStringList { "OK" });
    EXPECT_EQ(message(),
        "A new version of the app is available. No store listing is set in this installation "
        "(\"storeListingUrl\" in backend_options.json), so it cannot be opened from here.");
    pressInDialog("OK");
    EXPECT_TRUE(QTest::qWaitFor([] { return dialogsOpen() == 0; }, 5000));
    EXPECT_EQ(screen->shownTexts().front(), "Update is available!");

    auto* alerted = new UpdateAlert(new QLabel("home"), std::chrono::milliseconds(0));
    QSignalSpy checked(alerted, &UpdateAlert::checked);
    navigator.push(alerted);
    // wait() only sees signals sent after it starts. That holds here because the answer has to
    // arrive through the event loop, which wait() runs.
    ASSERT_TRUE(checked.wait(5000));
    ASSERT_NE(alerted->alert(), nullptr);
    // The alert keeps the choices that work without a store, while the screen's dialog is left
    // with a plain OK.
    EXPECT_EQ(captions(), (QStringList { "Ignore", "Later" }));
    // Only the ending is compared, because the alert puts its own text before this sentence.
    EXPECT_TRUE(message().endsWith("\nNo store listing is set in this installation "
                                   "(\"storeListingUrl\" in backend_options.json), so it cannot be opened from here."))
        << message().toStdString();
    pressInDialog("Later");
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(AppUpdateScreenTest, tapToCheckAgainChecksAnew)
{
    publish(0);
    connectivity->current = { Network::wifi };
    AppUpdateScreen* screen = open();
    ASSERT_TRUE(settled(screen));
    const int before = server.requests;
    screen->checkAgainButton()->click();
    // The click drops the old result before it returns, so settled() below waits for the new one.
    EXPECT_EQ(screen->shownTexts(), QStringList { "Checking for updates..." });
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(server.requests, before + 1);
    EXPECT_EQ(screen->shownTexts().front(), "No update available");
}

TEST_F(AppUpdateScreenTest, afterTheScreenClosesTheApplicationStillFollowsTheNetwork)
{
    publish(0);
    connectivity->current = { Network::wifi };
    connectivity->emitChange({ Network::wifi });
    AppUpdateScreen* screen = open();
    ASSERT_TRUE(settled(screen));
    // One subscriber is the fixture's connection check and the other is the open screen.
    EXPECT_EQ(connectivity->subscriberCount(), 2);
    // Turns null when the screen is destroyed, which lets the test wait for a deletion that comes
    // after pop().
    QPointer<AppUpdateScreen> watch(screen);
    navigator.pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.isNull(); }, 2000));
    EXPECT_EQ(connectivity->subscriberCount(), 1);
    // Both directions are tried to show that closing the screen ended its own subscription and not
    // the application's.
    connectivity->emitChange({ Network::none });
    EXPECT_FALSE(connection->isOnline);
    connectivity->emitChange({ Network::ethernet });
    EXPECT_TRUE(connection->isOnline);
}

TEST_F(AppUpdateScreenTest, theAlertsIgnoreAndLaterAreRememberedAndTheScreenForgetsThem)
{
    using namespace std::chrono_literals;
    publish(1);
    // Each call builds a new alert, as a new start of the application would, and returns it with
    // the signal's flag that tells whether it prompts. The flag is read only if the signal came,
    // so a timeout counts as no prompt.
    auto promptedOnce = [&](std::chrono::milliseconds interval) {
        auto* home = new QLabel("home");
        auto* wrapped = new UpdateAlert(home, interval);
        QSignalSpy checked(wrapped, &UpdateAlert::checked);
        navigator.push(wrapped);
        EXPECT_TRUE(checked.wait(5000));
        const bool prompted = !checked.isEmpty() && checked.front().front().toBool();
        return std::pair { wrapped, prompted };
    };

    auto [first, prompted] = promptedOnce(1h);
    ASSERT_TRUE(prompted);
    ASSERT_NE(first->alert(), nullptr);
    EXPECT_FALSE(first->alert()->isDismissible());
    pressInDialog("Later");
    EXPECT_FALSE(promptedOnce(1h).second); // within the interval

    // With an interval of zero the "Later" has already run out, so the same version prompts again.
    auto [third, promptedAfterInterval] = promptedOnce(0ms);
    ASSERT_TRUE(promptedAfterInterval);
    pressInDialog("Ignore");
    // The interval is zero here too, so only the stored "Ignore" can explain the silence.
    EXPECT_FALSE(promptedOnce(0ms).second); // ignored for good

    // The update screen forgets both, so the alert comes again.
    connectivity->current = { Network::wifi };
    AppUpdateScreen* screen = open();
    ASSERT_TRUE(settled(screen));
    // Closes the screen's own dialog, because an alert waits while another dialog is open.
    while (ModalDialog* dialog = ModalDialog::topmost())
        dialog->finish();
    // One hour is used again on purpose: a prompt now shows that the time of the last "Later" is
    // gone as well as the ignored version.
    EXPECT_TRUE(promptedOnce(1h).second);
    pressInDialog("Update Now");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher->launched.empty(); }, 2000));
    (void)screen;
}

TEST_F(AppUpdateScreenTest, theAlertWaitsUntilTheDialogOpenBeforeItHasClosed)
{
    using namespace std::chrono_literals;
    publish(1);
    auto* invitation = new ModalDialog(&navigator, true);
    invitation->setObjectName("invitation");
    invitation->showModal();
    auto* wrapped = new UpdateAlert(new QLabel("home"), 1h);
    // Reports the decision to prompt, which comes before the alert itself. That is why the flag
    // can be true while alert() is still null.
    QSignalSpy checked(wrapped, &UpdateAlert::checked);
    navigator.push(wrapped);
    ASSERT_TRUE(checked.wait(5000));
    ASSERT_TRUE(checked.front().front().toBool());
    // It looks again while the invitation is open, and still waits.
    ASSERT_TRUE(waitPastTimersOf(UpdateAlert::freeCheckMs));
    EXPECT_EQ(wrapped->alert(), nullptr) << "one start-up dialog at a time";
    EXPECT_EQ(ModalDialog::topmost(), invitation);

    invitation->finish();
    // Nothing asks for the alert again; closing the invitation is enough for its own repeated look
    // to find the place free.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wrapped->alert() != nullptr; }, 2000));
    EXPECT_EQ(ModalDialog::topmost(), wrapped->alert());
    pressInDialog("Later");
}
