/*
 * Finds the current clock through the service locator, with a SystemClock factory as the fallback,
 * and implements the system and fixed clocks.
 */
#include "platform/core/clock.h"
#include "platform_base/service_locator.h"

const Clock& Clock::instance()
{
    return ServiceLocator::findOr<Clock>([] { return std::make_shared<SystemClock>(); });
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

// A negative step moves the clock back; the atomic addition loses no concurrent step.
void FixedClock::advance(std::chrono::system_clock::duration step)
{
    ticks_ += step.count();
}
