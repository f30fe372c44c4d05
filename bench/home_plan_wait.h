#pragma once

#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <QFuture>

// Until the home screen's plan is computed and drawn and the overlay is gone, then `settleMs` longer:
// the paints and the scroll that follow the plan's arrival belong to what brought it.
inline void waitForPlan(ContainerLayoutScreen& screen, int patienceMs, int settleMs)
{
    QFuture<void> computed = screen.state().planComputed();
    waitUntil([&] { return computed.isFinished(); }, patienceMs);
    waitUntil(
        [&] { return screen.state().plan().bayGroups.has_value() && !screen.state().screenFlags().loaderVisible; },
        patienceMs);
    waitUntil([] { return false; }, settleMs);
}
