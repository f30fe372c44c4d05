/*
 * Checks a worker that runs jobs one after another on a background thread and returns a QFuture
 * for each. Several tests hold it busy with a job that loops until an atomic flag is set, which
 * makes certain that the next step happens before that job ends. Jobs write to locals of the test
 * by reference, so a test has to see its jobs finished before it returns. Continuations tied to a
 * QObject arrive through the event loop of the test's thread, which has to be run for them.
 */
#include "platform_base/store_worker.h"
#include "support/event_wait.h"
#include "support/queued_events.h"

#include <QObject>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

TEST(StoreWorkerTest, jobsRunOnOneThreadInTheOrderIssuedAndEveryOneCompletesOnTheUiThread)
{
    constexpr int count = 200;
    // Written by the jobs without a lock. That holds because jobs do not overlap and the test
    // reads the results after the futures have finished.
    std::vector<int> ran;
    std::vector<int> completed;
    std::vector<Qt::HANDLE> threads;
    std::vector<Qt::HANDLE> uiThreads;
    std::vector<QFuture<void>> futures;
    // Lives on the test's thread, which is what makes the continuations run there.
    QObject context;
    for (int i = 0; i < count; ++i) {
        futures.push_back(StoreWorker::instance()
                              .run([i, &ran, &threads] {
                                  // Uneven job lengths would let a second thread overtake.
                                  if (i % 7 == 0)
                                      QThread::usleep(200);
                                  ran.push_back(i);
                                  threads.push_back(QThread::currentThreadId());
                              })
                              .then(&context, [i, &completed, &uiThreads] {
                                  completed.push_back(i);
                                  uiThreads.push_back(QThread::currentThreadId());
                              }));
    }
    // A plain blocking wait would not end: the continuations need this thread to process events.
    processEventsUntilFinished(futures);

    const std::vector<int> expected = submissionOrder(count);
    EXPECT_EQ(ran, expected);
    // A job that has finished before its continuation is attached runs that continuation at once, so
    // completions of separate jobs may interleave; each one still runs exactly once, on the UI thread.
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, expected);
    for (Qt::HANDLE thread : uiThreads)
        EXPECT_EQ(thread, QThread::currentThreadId());
    for (Qt::HANDLE thread : threads) {
        // One thread ran every job, and it was not the thread that asked for them.
        EXPECT_EQ(thread, threads.front());
        EXPECT_NE(thread, QThread::currentThreadId());
    }
}

TEST(StoreWorkerTest, waitingForAJobDoesNotRunItOnTheWaitingThread)
{
    std::atomic<bool> release = false;
    std::atomic<bool> blockerDone = false;
    // Occupies the worker, so the job queued next cannot have started when the test begins to wait
    // for it.
    StoreWorker::instance().run([&] {
        while (!release)
            QThread::usleep(100);
        blockerDone = true;
    });
    // Both values are taken inside the job: the thread it ran on, and whether the blocker had
    // ended by then.
    auto queued = StoreWorker::instance().run(
        [&blockerDone] { return std::make_pair(QThread::currentThreadId(), blockerDone.load()); });
    // The test's thread is about to block, so another one has to lift the flag. The 50 ms give the
    // wait time to begin while the job is still queued.
    std::thread releaser([&release] {
        QThread::msleep(50);
        release = true;
    });
    // Waiting on a QFuture may take a task that has not started out of its pool and run it on the
    // waiting thread. For a store job that would break both the single thread and the order.
    queued.waitForFinished();
    releaser.join();
    const auto [thread, afterBlocker] = queued.result();
    EXPECT_NE(thread, QThread::currentThreadId());
    EXPECT_TRUE(afterBlocker);
}

TEST(StoreWorkerTest, aContinuationDoesNotRunOnceItsContextIsGone)
{
    std::atomic<bool> release = false;
    bool continued = false;
    auto context = std::make_unique<QObject>();
    auto future = StoreWorker::instance()
                      .run([&release] {
                          while (!release)
                              QThread::usleep(100);
                          return 7;
                      })
                      .then(context.get(), [&continued](int) { continued = true; });
    // Destroyed while the job is still held back, so the continuation cannot have been posted yet.
    context.reset();
    release = true;
    StoreWorker::instance().waitForIdle();
    // An idle worker says nothing about events posted to this thread. Without running them, the
    // check below would pass even if a continuation were waiting.
    ASSERT_TRUE(runQueuedEvents());
    EXPECT_FALSE(continued);
}

TEST(StoreWorkerTest, aFailingJobReportsItsErrorAndLaterJobsStillRun)
{
    auto failing = StoreWorker::instance().run([]() -> int { throw std::runtime_error("no such table: voyage"); });
    auto next = StoreWorker::instance().run([] { return 5; });
    // Waits for the later job first: its result shows that the exception did not stop the worker.
    next.waitForFinished();
    EXPECT_EQ(next.result(), 5);
    try {
        failing.waitForFinished();
        ADD_FAILURE() << "the failure was not reported";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no such table: voyage");
    }
    EXPECT_TRUE(StoreWorker::instance().run([] { return StoreWorker::instance().isWorkerThread(); }).result());
    EXPECT_FALSE(StoreWorker::instance().isWorkerThread());
}

TEST(StoreWorkerTest, everyJobKnowsItRunsOnTheWorkerAlsoAfterTheWorkerWentIdleAndNoOtherThreadDoes)
{
    // The second and third rounds start after an idle spell, so a thread id remembered from the
    // first round would give the wrong answer.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(StoreWorker::instance().run([] { return StoreWorker::instance().isWorkerThread(); }).result());
        // Going idle ends the pool's thread: the next job runs on a new one.
        StoreWorker::instance().waitForIdle();
    }
    EXPECT_FALSE(StoreWorker::instance().isWorkerThread());
    // Starts as true, so the check passes only if the other thread really stored false.
    bool onOtherThread = true;
    std::thread([&onOtherThread] { onOtherThread = StoreWorker::instance().isWorkerThread(); }).join();
    EXPECT_FALSE(onOtherThread);
}

// A worker of its own, so the program's worker stays open for the other tests.
TEST(StoreWorkerTest, aShutDownFinishesTheJobsAskedForThenClosesTheStoresOnTheWorkerAndRefusesLaterJobs)
{
    StoreWorker worker;
    std::vector<std::string> events;
    std::atomic<bool> release = false;
    // The closing step is registered from within a job and before the other two jobs are asked
    // for, yet it has to run last.
    worker.run([&worker, &events] {
        worker.closeAtShutDown([&worker, &events] {
            events.push_back(worker.isWorkerThread() ? "closed on the worker" : "closed elsewhere");
        });
    });
    // Held back so that the shut-down meets one job under way and another still queued.
    auto slow = worker.run([&release, &events] {
        while (!release)
            QThread::usleep(100);
        events.push_back("slow job");
        return 1;
    });
    auto queued = worker.run([&events] { events.push_back("queued job"); });
    // shutDown() waits for the jobs, so the flag has to be set from another thread.
    std::thread releaser([&release] {
        QThread::msleep(50);
        release = true;
    });
    worker.shutDown();
    releaser.join();
    EXPECT_TRUE(slow.isFinished() && queued.isFinished());
    EXPECT_EQ(slow.result(), 1);
    EXPECT_EQ(events, (std::vector<std::string> { "slow job", "queued job", "closed on the worker" }));
    EXPECT_TRUE(worker.isShutDown());

    // Refused at once, with the reason, by every way of asking; a second shut-down does nothing.
    bool ran = false;
    auto later = worker.run([&ran] { ran = true; });
    auto onStore = worker.runOnStore(
        []() -> int& {
            static int store = 0;
            return store;
        },
        [](int& store) { return store; });
    worker.shutDown();
    // Generic because the two futures have different result types. It looks at isFinished() before
    // waiting, so a job that was accepted and is still pending shows as "taken".
    auto reason = [](auto refused) -> std::string {
        if (!refused.isFinished())
            return "taken";
        try {
            refused.waitForFinished();
            return "ran";
        } catch (const StoreWorkerClosed& closed) {
            return closed.what();
        }
    };
    EXPECT_EQ(reason(later), "The store is closed: Vantrel is ending.");
    EXPECT_EQ(reason(onStore), "The store is closed: Vantrel is ending.");
    EXPECT_FALSE(ran);
}
