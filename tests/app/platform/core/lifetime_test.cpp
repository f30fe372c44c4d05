/*
 * Checks that a Lifetime lets an owner's future links run while the owner lives and stops them
 * once it ends. Calling life_ with a function gives a link that is passed to then() or onFailed()
 * along with life_.context(), which brings it to the thread of that context. The Owner tests give
 * the result from a worker thread, so the links wait as events until the test runs the event loop.
 */
#include "platform/core/lifetime.h"

#include "support/queued_events.h"

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An owner of three links on `waited`: its value, a failure it takes, and a last step. The destructor ends a
// future of its own, as a screen that gives a device back does.
class Owner : public QObject {
public:
    Owner(Log& log, QFuture<int> waited)
        : log_(log)
    {
        // done is the last link's future. A std::runtime_error is taken by the handler and the
        // chain goes on to "last"; another exception passes both later links by and ends up in
        // done.
        done = waited
                   .then(life_.context(), life_([this](int value) {
                       log_.push_back("took " + std::to_string(value));
                       onThread = QThread::currentThread();
                   }))
                   .onFailed(life_.context(), life_([this](const std::runtime_error& e) {
                       log_.push_back(std::string("failed: ") + e.what());
                   }))
                   .then(life_.context(), life_([this] { log_.push_back("last"); }));
        own_.start();
        own_.future().then(life_.context(), life_([this] { log_.push_back("own"); }));
    }
    ~Owner() override
    {
        // The life has to end first, or finishing own_ would run the "own" link on an owner that
        // is being destroyed.
        life_.end();
        own_.finish();
    }

    QFuture<void> done;
    QThread* onThread = nullptr;

private:
    Log& log_;
    QPromise<void> own_;
    Lifetime life_;
};

void finishOnAnotherThread(QPromise<int>& promise, std::exception_ptr error = nullptr)
{
    // Joined before returning, so the captured references stay valid and the result is already in
    // when the caller goes on.
    std::thread([&] {
        if (error)
            promise.setException(error);
        else
            promise.addResult(7);
        promise.finish();
    }).join();
}

bool failed(QFuture<void> future)
{
    try {
        future.waitForFinished();
        return false;
    } catch (...) {
        return true;
    }
}

} // namespace

TEST(Lifetime, linksOfALiveOwnerRunInOrderOnTheApplicationsThreadAndAHandlerTakesOnlyItsExceptions)
{
    struct Case {
        const char* what;
        std::exception_ptr error;
        Log expected;
        bool doneFails;
    } cases[] = {
        { "a value", nullptr, { "took 7", "last" }, false },
        { "a failure the handler takes", std::make_exception_ptr(std::runtime_error("gone")),
            { "failed: gone", "last" }, false },
        { "a failure of another kind", std::make_exception_ptr(std::logic_error("other")), {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log log;
        QPromise<int> promise;
        promise.start();
        Owner owner(log, promise.future());
        finishOnAnotherThread(promise, c.error);
        // Waits by running events, since the links are delivered to this thread through its queue.
        ASSERT_TRUE(QTest::qWaitFor([&] { return owner.done.isFinished(); }));
        EXPECT_EQ(log, c.expected);
        if (!c.error) {
            EXPECT_EQ(owner.onThread, QCoreApplication::instance()->thread());
        }
        EXPECT_EQ(failed(owner.done), c.doneFails);
    }
}

TEST(Lifetime, nothingRunsForAnOwnerThatWentWhileItsLinkWasPostedNorForOneThatEndsItsOwnFuture)
{
    Log log;
    QPromise<int> promise;
    promise.start();
    auto* owner = new Owner(log, promise.future());
    // A copy of the future outlives the owner and shows that the chain still finishes, so nobody
    // waits on it for good.
    QFuture<void> done = owner->done;
    // The value came on a worker: its link waits in the application's queue while the owner goes, ending
    // its own future in its destructor.
    finishOnAnotherThread(promise);
    delete owner;
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_EQ(log, Log {});
    EXPECT_TRUE(done.isFinished());
}

TEST(Lifetime, onceEndedALinkGivesACancelledFutureOrWhatItsWhenEndedGives)
{
    auto life = std::make_unique<Lifetime>();
    bool ran = false;
    QPromise<void> first;
    QPromise<void> second;
    first.start();
    second.start();
    // unwrap() turns the future of a future into a QFuture<int>, which has to end up cancelled
    // when the life is over before first finishes.
    QFuture<int> next = first.future()
                            .then(life->context(), (*life)([&ran] {
                                ran = true;
                                return QtFuture::makeReadyFuture(5);
                            }))
                            .unwrap();
    const auto five = [&ran] {
        ran = true;
        return 5;
    };
    QFuture<int> valued = second.future().then(life->context(), (*life)(five, [] { return -1; }));
    // Ended before either promise finishes, so both links are reached too late.
    life.reset();
    first.finish();
    second.finish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next.isFinished() && valued.isFinished(); }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(next.isCanceled());
    EXPECT_EQ(valued.result(), -1);
}
