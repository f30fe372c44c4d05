/*
 * Drives a ContainerLayoutScreen over a fake store and checks what its dialog of invalid rows
 * shows, deletes and leaves behind. A test gives the same rows to the plan and to the store, calls
 * bayCalculationLogic, waits for the dialog and clicks OK. The outcome is then read from the ids
 * the store recorded as deleted, from the plan's own lists and from the toast. The dialog comes
 * and goes through the event loop, so the steps are joined by timed waits.
 */
#include "container_layout_fake_store.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "platform_base/service_locator.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/themed_look.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/dialogs/toast.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "support/home_state_test_seam.h"
#include "support/top_dialog.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_invalid_data_dialog.h"
#include "ui/plan/container_layout_screen_state.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The number and the baroti decide how a row is judged; the other values are fixed. In these tests
// 010282 and 010482 pass as positions, while 010242, 010252 and 010262 do not.
DataInfo stowedContainer(int64_t id, const std::string& number, const std::string& baroti)
{
    DataInfo row;
    row.id = id;
    row.containerNumber = number;
    row.baroti = baroti;
    row.cargoWeightMt = "10";
    row.portOfDestination = "NLRTM";
    return row;
}

// The labels' texts, then every list's column titles and cells.
QStringList texts(const QWidget& widget)
{
    QStringList lines;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        lines << label->text();
    for (const QAbstractItemView* view : widget.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column)
            lines << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                lines << model->index(row, column).data().toString();
    }
    return lines;
}

// The cells of the named list, row by row, columns joined by "|".
QStringList rowsOf(const QWidget& widget, const char* name)
{
    QStringList rows;
    const auto* view = widget.findChild<QAbstractItemView*>(name);
    // A missing list comes back as a row naming it, so the comparison in the test fails with the
    // list's name instead of dereferencing null.
    if (!view)
        return { "no list " + QString(name) };
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            cells << view->model()->index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// Null both when no dialog is on top and when the top one is of another class, so the tests wait
// for non-null to see it open and for null to see it gone.
InvalidDataDialog* openDialog()
{
    return qobject_cast<InvalidDataDialog*>(topDialog());
}

class ContainerLayoutScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        // The switch is static and outlives the fixture, so TearDown turns it on again for the
        // tests that follow in the same process.
        ContainerLayoutScreen::setStartUpEnabled(false);
    }
    void TearDown() override
    {
        ContainerLayoutScreen::setStartUpEnabled(true);
        ServiceLocator::remove<PreferencesStore>();
    }

    // gtest builds a new fixture for each test, so deleted ids and a set failure do not carry
    // over. The test and the screen share the object, which lets the test read what the screen did
    // to it.
    std::shared_ptr<ContainerLayoutFakeStore> store = std::make_shared<ContainerLayoutFakeStore>();
};

} // namespace

TEST_F(ContainerLayoutScreenTest, keepsItsFlagsAndShowsTheLoaderFromTheStart)
{
    ContainerLayoutScreen screen(true, false, store);
    EXPECT_TRUE(screen.skipStartChecks());
    EXPECT_FALSE(screen.showDesktopInvitation());
    EXPECT_TRUE(screen.state().screenFlags().loaderVisible);
    ASSERT_NE(LoadingOverlay::find(&screen), nullptr);
    EXPECT_EQ(LoadingOverlay::find(&screen)->message(), "Loading....");
    // With both flags reversed, a value fixed inside the screen cannot satisfy both halves of the
    // test.
    ContainerLayoutScreen other(false, true, store);
    EXPECT_FALSE(other.skipStartChecks());
    EXPECT_TRUE(other.showDesktopInvitation());
}

TEST_F(ContainerLayoutScreenTest, invalidDataDialogListsRowsAndOkDeletesTheBadPositions)
{
    ContainerLayoutScreen screen(false, false, store);
    screen.resize(420, 600);
    screen.show();
    auto& state = screen.state();
    // The inner assignment hands the same four rows to the store, so that the list read again
    // after the deletion holds the rows really left. Row 1 is good, row 2 has a bad position, and
    // rows 3 and 4 carry XXXX followed by their own baroti, which counts as a missing number.
    HomeStateTestSeam::plan(state).takeRows(
        store->stowageRows = { stowedContainer(1, "GOOD0000001", "010282"), stowedContainer(2, "BADP0000001", "010242"),
            stowedContainer(3, "XXXX010282", "010282"), stowedContainer(4, "XXXX010482", "010482") });
    state.bayCalculationLogic(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    InvalidDataDialog* dialog = openDialog();

    const QStringList lines = texts(*dialog);
    EXPECT_TRUE(lines.contains("Invalid Data"));
    EXPECT_TRUE(lines.contains("2 Containers missing Container Number"));
    EXPECT_TRUE(lines.contains("These Containers have invalid baroti value"));
    EXPECT_TRUE(lines.contains("Baroti"));
    EXPECT_TRUE(lines.contains("XXXX010482"));
    EXPECT_TRUE(lines.contains("BADP0000001"));
    EXPECT_TRUE(lines.contains("010242"));
    // Rows are a list's items, not a label each; a number stays beside its own position.
    EXPECT_TRUE(dialog->findChildren<QLabel*>().size() < 5);
    EXPECT_EQ(rowsOf(*dialog, "invalidNumberList"), (QStringList { "XXXX010282", "XXXX010482" }));
    EXPECT_EQ(rowsOf(*dialog, "invalidPositionList"), (QStringList { "BADP0000001|010242" }));
    for (bool dark : { false, true }) {
        applyLook(dark);
        runQueuedEvents();
        grabInLook(&screen, "invalid_data_dialog", dark);
    }
    restoreSystemLook();

    QTest::keyClick(dialog, Qt::Key_Escape);
    runQueuedEvents();
    EXPECT_EQ(openDialog(), dialog);

    dialog->okButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }, 2000));
    // Rows 3 and 4 lack a number but stand in valid positions, so OK must leave them in the store.
    EXPECT_EQ(store->deletedStowageIds, (std::vector<int64_t> { 2 }));
    // The list the export and the search read is the store's again; the plan drew none of the rows gone.
    std::vector<std::string> listed;
    for (const DataInfo& row : state.plan().containerList)
        listed.push_back(row.containerNumber.value_or(""));
    EXPECT_EQ(listed, (std::vector<std::string> { "GOOD0000001", "XXXX010282", "XXXX010482" }));
    EXPECT_TRUE(state.plan().invalidPositionList.empty());
    EXPECT_EQ(state.plan().invalidNumberList.size(), 2u);
    EXPECT_TRUE(state.plan().bayGroups.has_value());
}

TEST_F(ContainerLayoutScreenTest, okOnlyClosesWhenNoRowHasABadPosition)
{
    ContainerLayoutScreen screen(false, false, store);
    screen.show();
    auto& state = screen.state();
    // The one row lacks a number but has a valid position: enough to open the dialog, with nothing
    // for OK to delete.
    HomeStateTestSeam::plan(state).takeRows(store->stowageRows = { stowedContainer(1, "XXXX010282", "010282") });
    state.bayCalculationLogic(true);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    openDialog()->okButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }, 2000));
    EXPECT_TRUE(store->deletedStowageIds.empty());
}

TEST_F(ContainerLayoutScreenTest, aFailedDeletionShowsTheStoresMessageAndLetsTheUserGoOn)
{
    // Row 3 is the middle one of the bad rows 2, 3 and 4, so a deletion that worked row by row
    // would already have recorded id 2 when it failed.
    store->failDeletingId = 3;
    ContainerLayoutScreen screen(false, false, store);
    screen.resize(420, 600);
    screen.show();
    Toast::setHost(&screen);
    auto& state = screen.state();
    HomeStateTestSeam::plan(state).takeRows(
        store->stowageRows = { stowedContainer(1, "GOOD0000001", "010282"), stowedContainer(2, "BADP0000001", "010242"),
            stowedContainer(3, "BADP0000002", "010252"), stowedContainer(4, "BADP0000003", "010262") });
    state.bayCalculationLogic(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    openDialog()->okButton()->click();

    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() == nullptr; }, 2000));
    EXPECT_EQ(Toast::currentMessage(),
        "The containers with an invalid baroti value could not be deleted: database or disk is full");
    // The rows go as one unit: none is gone, all are still listed as invalid.
    EXPECT_TRUE(store->deletedStowageIds.empty());
    std::vector<int64_t> left;
    for (const DataInfo& row : state.plan().invalidPositionList)
        left.push_back(row.id.value_or(0));
    EXPECT_EQ(left, (std::vector<int64_t> { 2, 3, 4 }));
    EXPECT_EQ(state.plan().containerList.size(), 4u);
    // The screen takes input again: the next recalculation opens the dialog for the rows still there.
    state.bayCalculationLogic(false);
    ASSERT_TRUE(QTest::qWaitFor([] { return openDialog() != nullptr; }, 5000));
    // The toast host is set statically and points at a local screen, so it is cleared before the
    // screen goes out of scope.
    Toast::setHost(nullptr);
}
