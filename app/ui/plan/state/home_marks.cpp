/*
 * Changes the lists of marked containers and announces each change once, after the lists are
 * complete. The add operations extend what is there, so marks that must not survive a new reading
 * or report have to be cleared first; the take operations replace their list whole.
 */
#include "ui/plan/state/home_marks.h"

void HomeMarks::clearReadingMarks()
{
    data_.reportedStampedList.clear();
    data_.inputAlertList.clear();
    data_.reportedUnstampedList.clear();
    data_.faultList.clear();
    emit changed();
}

void HomeMarks::clearReportMarks()
{
    // The faults stay here, unlike in `clearReadingMarks`.
    data_.reportedStampedList.clear();
    data_.inputAlertList.clear();
    data_.reportedUnstampedList.clear();
    emit changed();
}

void HomeMarks::addReadingMarks(DistinctTextList faults, DistinctTextList inputAlerts)
{
    data_.faultList.appendAll(std::move(faults));
    data_.inputAlertList.appendAll(std::move(inputAlerts));
    emit changed();
}

void HomeMarks::addReportMarks(DistinctTextList stamped, DistinctTextList unstamped)
{
    data_.reportedStampedList.appendAll(std::move(stamped));
    data_.reportedUnstampedList.appendAll(std::move(unstamped));
    emit changed();
}

void HomeMarks::addFaults(const std::vector<std::string>& numbers)
{
    for (const std::string& number : numbers)
        data_.faultList.append(number);
    // Announced after the loop, so many numbers cause one repaint.
    emit changed();
}

void HomeMarks::takeSearchHits(std::vector<std::string> hits)
{
    data_.searchHits = std::move(hits);
    emit changed();
}

void HomeMarks::takeHighlights(std::vector<std::string> numbers)
{
    data_.highlightList = std::move(numbers);
    emit changed();
}

void HomeMarks::clear()
{
    // A fresh view also empties the search hits and the highlights, which the narrower clears
    // leave alone.
    data_ = MarksView {};
    emit changed();
}
