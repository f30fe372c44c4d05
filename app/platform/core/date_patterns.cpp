/*
 * Turns dates into text and back by one ICU pattern. Each DatePattern owns two formatters, one in
 * GMT for broken-down fields and one in the local zone for instants, plus a GMT calendar that
 * converts between fields and ICU's UDate, a count of milliseconds since 1970. Since ICU changes
 * such objects while it works, formatting and parsing hold the object's mutex. The static
 * conversions build a calendar for the call and need no lock.
 */
#include "platform/core/date_patterns.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

const icu::Locale& usEnglish()
{
    static const icu::Locale locale("en", "US");
    return locale;
}

// Takes over the zone in both outcomes: the formatter adopts it on success, and it is deleted
// before the throw, so the caller must not free it.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const std::string& pattern, icu::TimeZone* zone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto formatter
        = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), usEnglish(), status);
    if (U_FAILURE(status)) {
        delete zone;
        throw std::invalid_argument("date pattern \"" + pattern + "\": " + u_errorName(status));
    }
    // A lenient formatter would roll an impossible date such as 31-02-2024 on to 2 March instead
    // of refusing it while parsing.
    formatter->setLenient(false);
    formatter->adoptTimeZone(zone);
    return formatter;
}

std::unique_ptr<icu::GregorianCalendar> makeCalendar(icu::TimeZone* zone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, usEnglish(), status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("calendar: ") + u_errorName(status));
    return calendar;
}

// Rounds down before 1970 as well: half a millisecond before the epoch becomes -1, not 0.
UDate toUDate(std::chrono::system_clock::time_point instant)
{
    return UDate(std::chrono::floor<std::chrono::milliseconds>(instant).time_since_epoch().count());
}

std::chrono::system_clock::time_point fromUDate(UDate date)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(int64_t(std::floor(date))));
}

LocalDateTime fieldsOf(icu::Calendar& calendar, UDate date)
{
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(date, status);
    LocalDateTime fields;
    fields.year = calendar.get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so March arrives as 2 and leaves as 3; dateOf() takes the 1 off
    // again.
    fields.month = calendar.get(UCAL_MONTH, status) + 1;
    fields.day = calendar.get(UCAL_DATE, status);
    fields.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    fields.minute = calendar.get(UCAL_MINUTE, status);
    fields.second = calendar.get(UCAL_SECOND, status);
    fields.millisecond = calendar.get(UCAL_MILLISECOND, status);
    return fields;
}

// The calendar is lenient, so fields out of range roll over: day 32 of January gives 1 February.
UDate dateOf(icu::Calendar& calendar, const LocalDateTime& fields)
{
    UErrorCode status = U_ZERO_ERROR;
    // Drops what the previous use left, so that only the fields set below decide the date.
    calendar.clear();
    calendar.set(UCAL_EXTENDED_YEAR, fields.year);
    calendar.set(UCAL_MONTH, fields.month - 1);
    calendar.set(UCAL_DATE, fields.day);
    calendar.set(UCAL_HOUR_OF_DAY, fields.hour);
    calendar.set(UCAL_MINUTE, fields.minute);
    calendar.set(UCAL_SECOND, fields.second);
    calendar.set(UCAL_MILLISECOND, fields.millisecond);
    const UDate date = calendar.getTime(status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("calendar: ") + u_errorName(status));
    return date;
}

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace

// Broken-down times are formatted in GMT so that their fields come out unchanged; instants in the local zone.
struct DatePattern::Formatters {
    std::mutex mutex;
    std::unique_ptr<icu::SimpleDateFormat> fields;
    std::unique_ptr<icu::SimpleDateFormat> local;
    std::unique_ptr<icu::GregorianCalendar> gmtCalendar;
};

DatePattern::DatePattern(std::string pattern)
    : pattern_(std::move(pattern))
    , formatters_(std::make_unique<Formatters>())
{
    formatters_->fields = makeFormatter(pattern_, icu::TimeZone::getGMT()->clone());
    // The default zone is taken once, so this object keeps it, while toLocal() and fromLocal() ask
    // for the default at each call.
    formatters_->local = makeFormatter(pattern_, icu::TimeZone::createDefault());
    formatters_->gmtCalendar = makeCalendar(icu::TimeZone::getGMT()->clone());
}

// Builds new formatters from the pattern, so copies share no mutex and do not wait for each other.
DatePattern::DatePattern(const DatePattern& other)
    : DatePattern(other.pattern_)
{
}

DatePattern& DatePattern::operator=(const DatePattern& other)
{
    // The copy is complete before it is moved in, so a pattern that throws leaves this object as
    // it was.
    if (this != &other)
        *this = DatePattern(other.pattern_);
    return *this;
}

// Defaulted here, where Formatters is a complete type, as destroying it through the unique_ptr
// requires. A moved-from pattern has no formatters and must be assigned to before it formats or
// parses again.
DatePattern::DatePattern(DatePattern&&) noexcept = default;
DatePattern& DatePattern::operator=(DatePattern&&) noexcept = default;
DatePattern::~DatePattern() = default;

DatePattern DatePattern::stamp(const std::string& pattern)
{
    return DatePattern(withTwentyFourHourClock(pattern));
}

std::string DatePattern::withTwentyFourHourClock(const std::string& pattern)
{
    std::string out = pattern;
    bool quoted = false;
    for (char& c : out) {
        // "hh 'h' mm" becomes "HH 'h' mm". A doubled quote, which stands for a literal one, flips
        // the flag twice and so leaves it unchanged.
        if (c == '\'')
            quoted = !quoted;
        else if (c == 'h' && !quoted)
            c = 'H';
    }
    return out;
}

const std::string& DatePattern::pattern() const
{
    return pattern_;
}

std::string DatePattern::format(const LocalDateTime& fields) const
{
    std::lock_guard lock(formatters_->mutex);
    icu::UnicodeString text;
    formatters_->fields->format(dateOf(*formatters_->gmtCalendar, fields), text);
    return toUtf8(text);
}

std::string DatePattern::format(TimePoint instant) const
{
    std::lock_guard lock(formatters_->mutex);
    icu::UnicodeString text;
    formatters_->local->format(toUDate(instant), text);
    return toUtf8(text);
}

namespace {

// With "dd-MM-yyyy", the text "1-3-2024" is read to its end but written back as "01-03-2024", so
// it gives nothing.
std::optional<UDate> parseWith(icu::SimpleDateFormat& formatter, const std::string& text)
{
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate date = formatter.parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    // The formatter skips blanks before numbers and takes "24" for the year 24 or "Mar" for "MMMM";
    // a text matches only when it is exactly what the pattern writes for that date.
    icu::UnicodeString written;
    formatter.format(date, written);
    if (written != input)
        return std::nullopt;
    return date;
}

} // namespace

// Parts the pattern lacks come from the start of 1970: "14:30" read with "HH:mm" gives 1 January
// 1970, 14:30.
std::optional<LocalDateTime> DatePattern::parse(const std::string& text) const
{
    std::lock_guard lock(formatters_->mutex);
    const auto date = parseWith(*formatters_->fields, text);
    if (!date)
        return std::nullopt;
    return fieldsOf(*formatters_->gmtCalendar, *date);
}

// A wall time the local zone skips when clocks go forward belongs to no instant that could be
// written back as it, so such a text gives nothing.
std::optional<DatePattern::TimePoint> DatePattern::parseTimePoint(const std::string& text) const
{
    std::lock_guard lock(formatters_->mutex);
    const auto date = parseWith(*formatters_->local, text);
    if (!date)
        return std::nullopt;
    return fromUDate(*date);
}

LocalDateTime DatePattern::toLocal(TimePoint instant)
{
    auto calendar = makeCalendar(icu::TimeZone::createDefault());
    return fieldsOf(*calendar, toUDate(instant));
}

DatePattern::TimePoint DatePattern::fromLocal(const LocalDateTime& fields)
{
    auto calendar = makeCalendar(icu::TimeZone::createDefault());
    return fromUDate(dateOf(*calendar, fields));
}
