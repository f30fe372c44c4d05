#pragma once

#include <QFuture>
#include <stdexcept>
#include <utility>

// The result of a finished future, moved out rather than copied: a plan's stowage rows or a spares
// stock take a hundred megabytes, and a copy of them would hold the window. Not QFuture::takeResult:
// with Qt 6.4 it marks the future unfinished, and the promise behind it, released a moment later on
// its worker thread, then finishes it a second time and runs its continuation again. A failed future
// throws its exception.
template <class T> T movedResult(QFuture<T>& future)
{
    future.waitForFinished();
    if (future.resultCount() < 1)
        throw std::runtime_error("The work ended without a result");
    return std::move(const_cast<T&>(*future.begin()));
}
