/*
 * Drives openLink through a table of outcomes and checks both its result and what the user is
 * told. Each case arranges the launcher in the service locator, opens its link, waits for the
 * future and then runs queued events, since the notice arrives later than the result. Launcher
 * registration and notice sink are global, so both are taken down at the end.
 */
#include "platform/services/link_opener.h"
#include "platform_base/service_locator.h"

#include "platform/core/user_notice.h"
#include "platform/doubles/fake_url_launcher.h"
#include "support/queued_events.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(LinkOpener, aLinkNotOpenedIsToldWithWhatItWasAndWhyAndAnOpenedOrUnsetOneIsNot)
{
    QStringList told;
    UserNotice::setSink([&](const QString& message) { told << message; });
    // Shared with the locator, so a case can still change `accept` on the registered launcher.
    auto launcher = std::make_shared<FakeUrlLauncher>();
    const struct {
        const char* what;
        std::string link;
        std::function<void()> setUp; // the opener as this case has it
        bool opened;
        QString notice; // empty: nothing told
    } cases[] = {
        { "opened", "https://vantrel.test/review", [&] { ServiceLocator::put<UrlLauncher>(launcher); }, true, {} },
        { "no address set", "", [&] { ServiceLocator::put<UrlLauncher>(launcher); }, false, {} },
        { "refused by the system", "https://vantrel.test/review",
            [&] {
                ServiceLocator::put<UrlLauncher>(launcher);
                launcher->accept = false;
            },
            false, "Could not open https://vantrel.test/review: no application on this computer opens it." },
        { "a mail: named by its recipient, not its whole text",
            "mailto:support%40vantrel.test?subject=Vantrel%20-%20Feedback&body=secret%20text",
            [&] {
                // The notice is built from the recipient alone, with %40 decoded to @; subject and
                // body must not show up in it.
                ServiceLocator::put<UrlLauncher>(launcher);
                launcher->accept = false;
            },
            false, "Could not open a new mail to support@vantrel.test: no application on this computer opens it." },
        { "an empty mail", "mailto:",
            [&] {
                ServiceLocator::put<UrlLauncher>(launcher);
                launcher->accept = false;
            },
            false, "Could not open a new mail: no application on this computer opens it." },
        { "no plug-in answers the channel", "https://vantrel.test/review",
            [] { ServiceLocator::remove<UrlLauncher>(); }, false, "Could not open https://vantrel.test/review: " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        // Refusing cases leave this false, so it is restored before setUp, which may turn it off
        // again.
        launcher->accept = true;
        c.setUp();
        QFuture<bool> opened = openLink(c.link);
        // Checked before result(), which would block on a future that never finishes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isFinished(); }, 2000));
        EXPECT_EQ(opened.result(), c.opened);
        ASSERT_TRUE(runQueuedEvents()); // the notice comes after the current event
        if (c.notice.isEmpty()) {
            // Covers the opened link and the empty one: the latter gives false, yet it is not
            // reported as a failure.
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        } else {
            ASSERT_EQ(told.size(), 1);
            // Only the beginning is compared, because the case without a launcher leaves open
            // which reason follows the colon.
            EXPECT_TRUE(told.front().startsWith(c.notice)) << told.front().toStdString();
        }
    }
    ServiceLocator::remove<UrlLauncher>();
    // The sink holds a reference to `told`, which ends with this test.
    UserNotice::setSink({});
}

} // namespace
