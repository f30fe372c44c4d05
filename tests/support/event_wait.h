#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <numeric>
#include <vector>

// Runs the UI thread's events until every future has finished, so their continuations run.
template <class T> void processEventsUntilFinished(const std::vector<QFuture<T>>& futures)
{
    for (const auto& future : futures)
        while (!future.isFinished())
            QCoreApplication::processEvents();
}

// 0, 1, ..., count - 1: the order FIFO jobs numbered by submission must keep.
inline std::vector<int> submissionOrder(int count)
{
    std::vector<int> order(std::size_t(count > 0 ? count : 0));
    std::iota(order.begin(), order.end(), 0);
    return order;
}
