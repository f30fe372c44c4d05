#pragma once

#include "common/accounts/authentication.h"
#include "common/accounts/connection_check.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "platform/doubles/fake_url_launcher.h"
#include "platform/services/connectivity_client.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/backend_options.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "plugins/firebase_core/backend_test_support.h"
#include "support/temp_folder.h"
#include "support/top_dialog.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/splash_routes.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// Connectivity that never reports a change; the tests set the online state directly.
class QuietConnectivity final : public ConnectivityClient {
public:
    QFuture<std::vector<ConnectivityResult>> checkConnectivity() override
    {
        return QtFuture::makeReadyFuture(std::vector<ConnectivityResult> { ConnectivityResult::wifi });
    }
};

// The screens decide as with the hosted account service while it lives; the embedded service still
// answers the calls, so only what a screen decides by the service (connection checks, mail texts) changes.
class HostedAccountService {
public:
    HostedAccountService()
        : saved_(BackendOptions::current())
    {
        BackendOptions hosted = saved_;
        hosted.clientOptions["apiKey"] = "test-key";
        BackendOptions::setCurrent(hosted);
    }
    ~HostedAccountService() { BackendOptions::setCurrent(saved_); }
    HostedAccountService(const HostedAccountService&) = delete;
    HostedAccountService& operator=(const HostedAccountService&) = delete;

private:
    BackendOptions saved_;
};

// The embedded local account service started in the store's support folder, the screens under
// `navigator` online, and every patrol-store clean-up the account screens ask for recorded (with or
// without the runs).
inline void startOnlineAccounts(Navigator& navigator, ConnectivityClient& connectivity,
    std::unique_ptr<ConnectionCheck>& connection, std::vector<bool>& patrolCleanups)
{
    backend_test::registerPlugins();
    backend_test::initialize(StandardFolders::instance().applicationSupport());
    backend_test::awaitFuture(FirebaseAuthClient::instance().initialize());
    connection = std::make_unique<ConnectionCheck>(connectivity);
    connection->isOnline = true;
    connection->connectivityResults = { ConnectivityResult::wifi };
    ConnectionCheck::provide(&navigator, connection.get());
    AccountFormParts::setPatrolCleaner([&patrolCleanups](bool withRuns) {
        patrolCleanups.push_back(withRuns);
        return QtFuture::makeReadyFuture();
    });
}

// The account screens over the embedded local account service in a private folder, with an online
// connection state, a stand-in home screen and a recording patrol-store clean-up.
class AccountScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        ServiceLocator::put(launcher);
        startOnlineAccounts(navigator, connectivity, connection, patrolCleanups);
        SplashRoutes::setHomeScreen([](bool skip, bool invite) {
            auto* home = new QLabel("home");
            home->setObjectName(QStringLiteral("home %1 %2").arg(skip).arg(invite));
            return home;
        });
        navigator.resize(900, 900);
        Toast::setHost(&navigator);
    }
    void TearDown() override
    {
        finishAllDialogs();
        SplashRoutes::setHomeScreen(nullptr);
        AccountFormParts::setPatrolCleaner(nullptr);
        // A splash screen opens the main store in this test's folder; the next test has a folder of its
        // own, and a store still open on this one, gone by then, could no longer be written.
        SqlHelperVoyage::closeDatabase().waitForFinished();
    }

    // `screen` pushed on the navigator.
    template <class Screen> Screen* shown(Screen* screen)
    {
        navigator.push(screen);
        return screen;
    }

    // An account made directly through the helper, signed out again.
    std::string makeAccount(const std::string& email, const std::string& password, bool verified)
    {
        AuthenticationHelper auth;
        EXPECT_EQ(backend_test::awaitFuture(auth.signUp(email, password)), std::nullopt);
        std::string uid = auth.getUser()->uid;
        if (verified)
            backend_test::awaitFuture(auth.sendMail());
        backend_test::awaitFuture(auth.signOut());
        return uid;
    }

    bool waitFor(const std::function<bool()>& condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }
    QString topName() const { return navigator.current() ? navigator.current()->objectName() : QString(); }
    QString dialogName() const { return topDialog() ? topDialog()->objectName() : QString(); }
    bool dialogShows(const QString& text) const
    {
        if (!topDialog())
            return false;
        for (QLabel* label : topDialog()->findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }

    TempFolder folder;
    QuietConnectivity connectivity;
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
    std::unique_ptr<ConnectionCheck> connection;
    std::vector<bool> patrolCleanups;
    Navigator navigator;
};
