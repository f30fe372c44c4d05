/*
 * Gives the process one current clock, replaceable at run time: a mutex guards the installed
 * pointer, and the system clock answers while it is null. The fixed clock keeps its instant as a
 * count of system_clock ticks, so converting back loses nothing.
 */
#include "platform/clock.h"

#include <mutex>

namespace {

std::mutex instanceMutex;
std::shared_ptr<const Clock> installed;

} // namespace

const Clock& Clock::instance()
{
    static const SystemClock system;
    std::lock_guard lock(instanceMutex);
    return installed ? *installed : system;
}

// A null pointer brings the system clock back.
void Clock::setInstance(std::shared_ptr<const Clock> clock)
{
    std::lock_guard lock(instanceMutex);
    installed = std::move(clock);
}

Clock::TimePoint SystemClock::now() const
{
    return std::chrono::system_clock::now();
}

FixedClock::FixedClock(TimePoint instant)
    : ticks_(instant.time_since_epoch().count())
{
}

Clock::TimePoint FixedClock::now() const
{
    return TimePoint(std::chrono::system_clock::duration(ticks_.load()));
}

void FixedClock::set(TimePoint instant)
{
    ticks_ = instant.time_since_epoch().count();
}

void FixedClock::advance(std::chrono::system_clock::duration step)
{
    ticks_ += step.count();
}
