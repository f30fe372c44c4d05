#pragma once

#include <atomic>
#include <chrono>
#include <memory>

// The current instant, behind an interface so tests can fix it.
class Clock {
public:
    using ServiceKey = Clock;

    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;

    // The process-wide clock; the system's own unless a test installed another.
    static const Clock& instance();
};

class SystemClock final : public Clock {
public:
    TimePoint now() const override;
};

// Always gives the instant it was set to; tests move it on by hand.
class FixedClock final : public Clock {
public:
    explicit FixedClock(TimePoint instant);
    TimePoint now() const override;
    void advance(std::chrono::system_clock::duration step);

private:
    std::atomic<std::chrono::system_clock::rep> ticks_;
};
