/*
 * Keeps the process's exit status in an atomic, so threads can set and read it without a lock.
 */
#include "platform_base/exit_status.h"

#include <atomic>

namespace {

std::atomic<int> status { exit_status::ranAndEnded };

} // namespace

namespace exit_status {

void set(int value)
{
    status.store(value);
}

int current()
{
    return status.load();
}

} // namespace exit_status
