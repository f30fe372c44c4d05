#include "home_screen_fixture.h"

#include "common/store/sql_helper_voyage_support.h"
#include "support/large_block_watch.h"

#include <QThreadPool>
#include <functional>

namespace {

// 40-foot containers over 40 bays of 16 rows and 10 tiers: 6,400 positions, whose rows, cells and
// groups each take blocks of far more than a large block.
std::vector<DataInfo> shipRows()
{
    std::vector<DataInfo> rows;
    int serial = 0;
    for (int bay = 2; bay <= 80; bay += 2) {
        for (int row = 1; row <= 16; ++row) {
            for (int tier = 82; tier <= 100; tier += 2) {
                ++serial;
                rows.push_back(generatedStowageRow(serial, bay, row, tier, serial % 3 ? "NLRTM" : "SGSIN"));
            }
        }
    }
    return rows;
}

constexpr std::size_t largeBlock = 64 * 1024;

} // namespace

class HomePlanReleaseTest : public HomeScreenFixture {
protected:
    // Stores the rows in one transaction, then as loadPlan.
    void loadShip(ContainerLayoutScreen* screen, const std::vector<DataInfo>& rows)
    {
        await(SqlHelperVoyage::runInTransaction([&rows](SQLite::Database& database) {
            for (const DataInfo& row : rows)
                voyage_store::insertStowageRow(database, row);
        }));
        loadPlan(screen, {});
    }
};

// A ship's plan of 150,000 positions took the window's thread tens of milliseconds to free: whether a new
// computation replaces it, the clear flow drops it or its screen goes, it is freed on a worker.
TEST_F(HomePlanReleaseTest, theWindowsThreadFreesNoLargePartOfAPlanItLetsGo)
{
    const std::vector<DataInfo> rows = shipRows();
    const struct {
        const char* what;
        std::function<void(ContainerLayoutScreen*)> letGo;
    } cases[] = {
        { "a new computation replaces it",
            [this](ContainerLayoutScreen* screen) {
                QFuture<void> computed = screen->state().bayCalculationLogic(false);
                ASSERT_TRUE(waitFor([&] { return computed.isFinished(); }));
            } },
        { "the clear flow drops it",
            [](ContainerLayoutScreen* screen) { HomeStateTestSeam::plan(screen->state()).dropPlan(); } },
        { "its screen goes",
            [this](ContainerLayoutScreen*) {
                navigator.replaceAll(new QWidget);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            } },
    };
    for (const auto& c : cases) {
        SqlHelperVoyage::run([](SQLite::Database& database) {
            database.exec("DELETE FROM baplie_container_data");
        }).waitForFinished();
        ContainerLayoutScreen* screen = showHome();
        loadShip(screen, rows);
        ASSERT_TRUE(screen->state().plan().placedCells.has_value()) << c.what;
        // The screen's list is the stored rows anew, so the plan holds the last reference to the rows it
        // was computed from, which go with it.
        HomeStateTestSeam::plan(screen->state()).takeRows(std::vector<DataInfo>(rows));
        QThreadPool::globalInstance()->waitForDone();
        int freed = 0;
        {
            LargeBlockWatch watch(largeBlock);
            c.letGo(screen);
            freed = watch.freed();
        }
        EXPECT_EQ(freed, 0) << c.what << ": large blocks freed on the window's thread";
        QThreadPool::globalInstance()->waitForDone();
        navigator.replaceAll(new QWidget);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
