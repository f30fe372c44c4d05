// The program the quit test starts: a home screen on a store of many readings, quit through its own
// question while a long store job (a reload of the reading marks) is still running, then left to end as
// the real program ends. Arguments: the home folder, the number of readings the store should hold, and
// "signal" to wait for a signal instead of quitting (the window-close plug-in registered as the program
// registers it, "home ready" printed once the readings are loaded).
// Prints what a store job asked for after the application object went is answered with; the exit status
// is exec's.
#include "common/store/sql_helper_voyage.h"
#include "engine/plugin_registrar.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "kit/look/app_theme.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform/services/window_close_handler.h"
#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "plugins/window_close/window_close_plugin.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <SQLiteCpp/Statement.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

void seedReadings(int wanted)
{
    SqlHelperVoyage::runInTransaction([wanted](SQLite::Database& database) {
        int have = database.execAndGet("SELECT count(*) FROM report").getInt();
        SQLite::Statement insert(database,
            "INSERT INTO report (containerNo, voyageId, reportDate, reportTime, DAT, RAT, errorCode, "
            "haveInputAlerts, haveDefrostMode) VALUES (?, 1, ?, '10:00', '4.0', '5.0', ?, 1, 1)");
        for (; have < wanted; ++have) {
            char number[24];
            std::snprintf(number, sizeof number, "TSTU%07d", have % 5994);
            char date[16];
            std::snprintf(date, sizeof date, "%02d-12-2026", 1 + have / 5994 % 28);
            insert.bind(1, number);
            insert.bind(2, date);
            insert.bind(3, have % 50 == 0 ? "AL05" : "");
            insert.exec();
            insert.reset();
        }
    }).waitForFinished();
}

void press(const QString& text)
{
    if (ModalDialog* dialog = ModalDialog::topmost())
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == text) {
                button->click();
                return;
            }
    std::fprintf(stderr, "no button \"%s\" on top\n", qPrintable(text));
    QCoreApplication::exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication application(argc, argv);
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(argv[1]));
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        ServiceLocator::put(std::make_shared<FakeFilePicker>());
        ServiceLocator::put(std::make_shared<FakePermissionService>());
        seedReadings(std::stoi(argv[2]));
        const bool waitForASignal = argc > 3 && std::string(argv[3]) == "signal";
        engine::PluginRegistrar registrar(nullptr, "window_close");
        if (waitForASignal) {
            WindowClosePluginRegisterWithRegistrar(registrar);
            // Its style writes its pictures into the program's temporary folder, as the program's does.
            AppTheme::apply(AppTheme::lightTheme());
        }

        ContainerLayoutScreen::setStartUpEnabled(false);
        Navigator navigator;
        navigator.resize(600, 900);
        Toast::setHost(&navigator);
        Navigator::setRoot(&navigator);
        auto* screen = new ContainerLayoutScreen(true, false);
        navigator.push(screen);
        navigator.show();
        QPointer<ContainerLayoutScreen> guard(screen);
        screen->answerCloseRequests();
        // The window closes once the work-data file is written; the reloads started then are still
        // running on the store worker when the program goes on to its end.
        QObject::connect(&application, &QCoreApplication::aboutToQuit, [guard] {
            for (int reload = 0; reload < 3 && guard; ++reload)
                guard->state().getAllTempData();
        });
        // With the readings loaded, as the officer's home screen holds them, the window is closed and
        // the question answered "Yes".
        screen->state().getAllTempData().then(screen, [waitForASignal] {
            if (waitForASignal) {
                std::printf("home ready\n");
                std::fflush(stdout);
                return;
            }
            WindowCloseHandler::handleCloseRequest();
            QTimer::singleShot(0, [] { press("Yes"); });
        });
        status = application.exec();
    }
    // Not waited for: a job that is taken would keep the worker busy into the statics' end.
    QFuture<std::shared_ptr<const std::vector<ReadingMark>>> after = SqlHelperVoyage::getReadingMarks();
    if (!after.isFinished())
        std::printf("a job after the end was taken\n");
    else
        try {
            after.waitForFinished();
            std::printf("a job after the end ran\n");
        } catch (const std::exception& error) {
            std::printf("a job after the end: %s\n", error.what());
        }
    std::fflush(stdout);
    return status;
}
