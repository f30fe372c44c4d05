#pragma once

#include <QFuture>
#include <QTest>
#include <gtest/gtest.h>
#include <type_traits>

// A store or file job's result once it has finished, the UI thread's events running meanwhile so its
// continuations run; a job not done within five seconds fails the test.
template <class T> T awaitProcessingEvents(QFuture<T> future)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
    if constexpr (!std::is_void_v<T>)
        return future.result();
    else
        future.waitForFinished();
}
