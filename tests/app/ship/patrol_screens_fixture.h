#pragma once

#include "patrol_store_fixture.h"
#include "platform_base/service_locator.h"
#include "platform_base/store_worker.h"

#include "kit/dialogs/navigator.h"
#include "kit/doubles/scripted_date_time_picker.h"
#include "kit/look/app_theme.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform/doubles/scripted_nfc_reader_service.h"
#include "platform/services/system_color_scheme.h"
#include "ship/controllers/home_controller.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/screens/page_routes.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/top_dialog.h"

#include <QDir>
#include <QLabel>
#include <QTest>

// The patrol screens on a navigator with the three holders loaded and every system service a double.
class PatrolScreensFixture : public PatrolStoreFixture {
protected:
    void SetUp() override
    {
        PatrolStoreFixture::SetUp();
        // The screens are drawn in the program's look: its sheet colours the bar and its title.
        AppTheme::loadFonts();
        AppTheme::apply(SystemColorScheme::isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme());
        ServiceLocator::put<FilePicker>(picker);
        ServiceLocator::put<PermissionService>(permissions);
        ServiceLocator::put<DateTimePicker>(dates);
        ServiceLocator::put<NfcReaderService>(reader);
        navigator.setRoutes(ship::PageRoutes::appRoutes());
        navigator.resize(480, 800);
        Toast::setHost(&navigator);
        navigator.show();
        home = &ship::ListHolder::ensureRegistered<ship::HomeController>();
        routes = &ship::ListHolder::ensureRegistered<ship::RouteController>();
        patrols = &ship::ListHolder::ensureRegistered<ship::PatrolController>();
        reload();
    }
    void TearDown() override
    {
        finishAllDialogs();
        QCoreApplication::processEvents();
        Toast::setHost(nullptr);
        ServiceLocator::remove<NfcReaderService>();
        ServiceLocator::remove<DateTimePicker>();
        ServiceLocator::remove<PermissionService>();
        ServiceLocator::remove<FilePicker>();
        PatrolStoreFixture::TearDown();
    }

    void reload()
    {
        await(home->getCheckPointData(1));
        await(routes->getRouteDataFromDatabase(1));
        await(patrols->getPatrolDataFromDatabase(1));
    }

    template <class Screen> Screen* open(const QString& route, const QVariant& arguments = {})
    {
        navigator.pushNamed(route, arguments);
        QCoreApplication::processEvents();
        auto* screen = qobject_cast<Screen*>(navigator.current());
        EXPECT_NE(screen, nullptr) << route.toStdString();
        return screen;
    }

    // Runs events until `done` holds or five seconds pass.
    template <class Condition> bool waitFor(Condition done, int ms = 5000) { return QTest::qWaitFor(done, ms); }

    // Lets a screen just opened finish what it started: what it posted runs (a first load is issued from
    // the event loop), the store jobs issued so far end (one worker, in order), then their continuations.
    bool settle()
    {
        if (!runQueuedEvents())
            return false;
        await(StoreWorker::instance().run([] {}));
        return runQueuedEvents();
    }

    static QString dialogText(const char* name)
    {
        QWidget* dialog = topDialog();
        if (!dialog)
            return {};
        auto* label = dialog->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }

    QImage grab(QWidget* widget, const QString& name)
    {
        EXPECT_TRUE(runQueuedEvents());
        return grabInLook(widget, name, SystemColorScheme::isDark());
    }

    // The ways a poll ends without a tag, and what the enrol and run screens then say: a toast, or the
    // no-reader dialog's message.
    struct ScanFailure {
        const char* what;
        std::exception_ptr error;
        QString toast;
        QString dialogMessage;
    };
    static std::vector<ScanFailure> scanFailures()
    {
        return {
            { "time-out", std::make_exception_ptr(NfcTimeoutError()), "NFC Reader scanning timeout please scan again",
                "" },
            { "service gone", std::make_exception_ptr(NfcUnavailableError("the smart-card service is gone")), "",
                "NFC Reader is not available or not enabled" },
            { "tag left too early", std::make_exception_ptr(NfcReaderError("tag not reachable")),
                "NFC scan failed, please scan again", "" },
        };
    }

    int64_t addCheckPoint(const std::string& tag, const std::string& location)
    {
        return await(store().saveCheckPoint(checkPoint(tag, location)));
    }

    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    std::shared_ptr<ScriptedDateTimePicker> dates = std::make_shared<ScriptedDateTimePicker>();
    std::shared_ptr<ScriptedNfcReaderService> reader = std::make_shared<ScriptedNfcReaderService>();
    Navigator navigator;
    ship::HomeController* home = nullptr;
    ship::RouteController* routes = nullptr;
    ship::PatrolController* patrols = nullptr;
};
