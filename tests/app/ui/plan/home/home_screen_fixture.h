#pragma once

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "models/data_info.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ship/database/database_helper.h"
#include "ship/patrol_module.h"
#include "support/home_state_test_seam.h"
#include "support/queued_events.h"
#include "support/temp_folder.h"
#include "support/top_dialog.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

// One stowage row; the weight in tonnes as text.
inline DataInfo stowageRow(const std::string& number, const std::string& baroti, const std::string& port,
    const std::string& isTemp = "", const std::string& imo = "")
{
    DataInfo row;
    row.containerNumber = number;
    row.baroti = baroti;
    row.portOfDestination = port;
    row.cargoWeightMt = "12";
    row.isTemp = isTemp;
    if (!imo.empty())
        row.imo = imo;
    return row;
}

// The stowage row of the `serial`th container of a generated plan: number "TSTU" and seven digits, at bay,
// row and tier as its six-digit position.
inline DataInfo generatedStowageRow(int serial, int bay, int row, int tier, const std::string& port)
{
    char position[40]; // room for any int, so no build warns of a cut
    std::snprintf(position, sizeof position, "%02d%02d%02d", bay, row, tier);
    char number[24];
    std::snprintf(number, sizeof number, "TSTU%07d", serial);
    return stowageRow(number, position, port);
}

// The Documents folder lies below a plain file, so nothing can be written there until the file goes.
class BlockedDocuments final : public StandardFolders {
public:
    explicit BlockedDocuments(QString root)
        : root_(std::move(root))
    {
    }
    std::string documents() const override { return (root_ + "/blocker/Documents").toStdString(); }
    std::string applicationSupport() const override { return (root_ + "/Support").toStdString(); }
    std::string temporary() const override { return (root_ + "/Temp").toStdString(); }
    std::string downloads() const override { return (root_ + "/Downloads").toStdString(); }

private:
    QString root_;
};

// A home screen on the main store in a private folder, with a recording file picker and permission
// service; every home route records what it was opened with. Start-up runs only when a test asks.
class HomeScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        ServiceLocator::put(picker);
        ServiceLocator::put(permissions);
        ContainerLayoutScreen::setStartUpEnabled(false);
        for (int target = 0; target <= static_cast<int>(HomeTarget::AppModeScreen); ++target) {
            const auto which = static_cast<HomeTarget>(target);
            HomeRoutes::set(which, [this, which](const HomeRouteArguments& arguments) {
                opened.push_back({ which, arguments });
                auto* page = new QLabel(HomeRoutes::nameOf(which));
                page->setObjectName(HomeRoutes::nameOf(which));
                return page;
            });
        }
        navigator.resize(600, 900);
        Toast::setHost(&navigator);
        Navigator::setRoot(&navigator);
    }
    void TearDown() override
    {
        finishAllDialogs();
        // The screens go while this test's folders are in place: what they leave for the store must
        // not open the store where the next test's folders (or none) point.
        navigator.replaceAll(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int target = 0; target <= static_cast<int>(HomeTarget::InventoryExcelFormatHelp); ++target)
            HomeRoutes::set(static_cast<HomeTarget>(target), nullptr);
        ContainerLayoutScreen::setStartUpEnabled(true);
        Navigator::setRoot(nullptr);
        StoreWorker::instance().waitForIdle();
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ship::PatrolModule::clearHolders();
        ship::DatabaseHelper::closeDatabase().waitForFinished();
        ServiceLocator::remove<PreferencesStore>();
        ServiceLocator::remove<StandardFolders>();
    }

    ContainerLayoutScreen* showHome(bool skipStartChecks = true)
    {
        auto* screen = new ContainerLayoutScreen(skipStartChecks, false);
        navigator.push(screen);
        navigator.show();
        return screen;
    }

    // Stores the rows and waits until the home screen has computed its plan from them.
    void loadPlan(ContainerLayoutScreen* screen, const std::vector<DataInfo>& rows)
    {
        for (const DataInfo& row : rows)
            SqlHelperVoyage::insertBaplieContainerTable(row).waitForFinished();
        screen->state().getInitData();
        // The screen's own start loads the plan too, so the first computation to land need not be the
        // last: the test waits until no load is left before it holds the plan's cells or strips. The waits
        // run the event loop, so a screen that went in them is a failure, not a read of freed memory.
        const QPointer<ContainerLayoutScreen> shown(screen);
        ASSERT_TRUE(waitFor([&] {
            return !shown
                || (shown->state().plan().bayGroups.has_value() && !shown->state().screenFlags().loaderVisible);
        }));
        ASSERT_TRUE(waitUntilIdle());
        ASSERT_TRUE(shown) << "the home screen went while its plan loaded";
        ASSERT_TRUE(shown->state().plan().bayGroups.has_value() && !shown->state().screenFlags().loaderVisible);
    }

    template <class T> T await(QFuture<T> future)
    {
        EXPECT_TRUE(waitFor([&] { return future.isFinished(); }));
        return future.result();
    }
    void await(QFuture<void> future)
    {
        EXPECT_TRUE(waitFor([&] { return future.isFinished(); }));
    }

    bool waitFor(const std::function<bool()>& condition, int ms = 10000) { return QTest::qWaitFor(condition, ms); }
    QString dialogTitle() const { return topDialog() ? topDialog()->windowTitle() : QString(); }
    // Presses the top dialog's button with this text.
    bool answer(const QString& button)
    {
        QWidget* dialog = topDialog();
        if (!dialog)
            return false;
        for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
            if (candidate->text() == button) {
                candidate->click();
                return true;
            }
        }
        return false;
    }
    QString topName() const { return navigator.current() ? navigator.current()->objectName() : QString(); }
    void press(QWidget* screen, const char* name)
    {
        auto* button = screen->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    struct Opened {
        HomeTarget target;
        HomeRouteArguments arguments;
    };

    TempFolder folder;
    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    std::vector<Opened> opened;
    Navigator navigator;
};
