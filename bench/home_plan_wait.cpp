/*
 * Waits on the UI thread in stages, because a finished computation does not yet mean that the
 * screen has taken over the bay groups and hidden its loader.
 */
#include "home_plan_wait.h"

#include "models/data_info.h"
#include "ui/plan/container_layout_screen.h"
#include "ui/plan/container_layout_screen_state.h"
#include "ui_thread_wait.h"

#include <QFuture>

void waitForPlan(ContainerLayoutScreen& screen, int patienceMs, int settleMs)
{
    QFuture<void> computed = screen.state().planComputed();
    waitUntil([&] { return computed.isFinished(); }, patienceMs);
    waitUntil(
        [&] { return screen.state().plan().bayGroups.has_value() && !screen.state().screenFlags().loaderVisible; },
        patienceMs);
    // The condition never holds, so this lasts the full `settleMs`.
    waitUntil([] { return false; }, settleMs);
}

std::size_t planRowCount(ContainerLayoutScreen& screen)
{
    return screen.state().plan().containerList.size();
}
