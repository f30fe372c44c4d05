#pragma once

#include <chrono>
#include <compare>
#include <memory>
#include <optional>
#include <string>

// A local date and time as its fields: month 1-12, hour 0-23.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const LocalDateTime&) const = default;
};

// Formats and reads dates with one explicit pattern in the en_US locale ("dd-MM-yyyy", "dd MMMM yyyy",
// "yyyyMMdd"...): "hh" is the 12-hour hour, "HH" the hour 00-23, "MMMM" the English month name.
// Reading is strict: the whole text must match the pattern and name a real date, else it gives nothing.
// One object may be shared between threads.
class DatePattern {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Throws std::invalid_argument for a pattern the formatter refuses.
    explicit DatePattern(std::string pattern);
    DatePattern(const DatePattern& other);
    DatePattern& operator=(const DatePattern& other);
    DatePattern(DatePattern&&) noexcept;
    DatePattern& operator=(DatePattern&&) noexcept;
    ~DatePattern();

    // A pattern for stored stamps: a 12-hour hour without a day-half mark loses half of the day, so
    // every "h" outside quoted text becomes "H" ("dd-MM-yyyy hh:mm:ss" -> "dd-MM-yyyy HH:mm:ss").
    static DatePattern stamp(const std::string& pattern);
    static std::string withTwentyFourHourClock(const std::string& pattern);

    const std::string& pattern() const;

    std::string format(const LocalDateTime& fields) const;
    // In the local time zone.
    std::string format(TimePoint instant) const;

    std::optional<LocalDateTime> parse(const std::string& text) const;
    // The text taken as local time.
    std::optional<TimePoint> parseTimePoint(const std::string& text) const;

    // Conversions between an instant and the local time zone's fields.
    static LocalDateTime toLocal(TimePoint instant);
    static TimePoint fromLocal(const LocalDateTime& fields);

private:
    struct Formatters;
    std::string pattern_;
    std::unique_ptr<Formatters> formatters_;
};
