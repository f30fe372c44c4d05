#include "platform_base/background_task.h"
#include "platform_base/freed_memory.h"
#include "support/resident_memory.h"

#include <gtest/gtest.h>

#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// 200 MB of rows of 1 KB, the way a plan's rows are held, each filled so that its pages are in use.
std::shared_ptr<std::vector<std::unique_ptr<char[]>>> manyRows()
{
    auto rows = std::make_shared<std::vector<std::unique_ptr<char[]>>>();
    for (int i = 0; i < 200 * 1024; ++i) {
        rows->push_back(std::make_unique<char[]>(1024));
        std::fill_n(rows->back().get(), 1024, char(i));
    }
    return rows;
}

} // namespace

TEST(FreedMemoryTest, rowsReleasedInTheBackgroundGoBackToTheSystem)
{
    if (const auto why = whyFreedMemoryCannotBeSeen())
        GTEST_SKIP() << *why;
    auto rows = manyRows();
    // A block allocated after the rows and still held: without a trim the freed rows below it stay the
    // process's.
    auto later = std::make_unique<char[]>(1024);
    const double held = residentMb();
    releaseInBackground(std::exchange(rows, nullptr));
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_LT(residentMb(), held - 150) << "held " << held << " MB";
}
