#pragma once

#include "platform/core/distinct_text_list.h"
#include "ui/plan/state/home_state_group.h"

#include <string>
#include <vector>

// The marks the bay view puts on containers, as its readers see them: those of the readings, of the
// repair reports and of the two preference lists (search hits and highlights). The numbers are held
// without spaces; a search hit is the whole "number - position" text.
struct MarksView {
    // Filled per reading: listed once each, looked up by hash.
    DistinctTextList reportedStampedList;
    DistinctTextList inputAlertList;
    DistinctTextList reportedUnstampedList;
    DistinctTextList faultList;
    std::vector<std::string> searchHits;
    std::vector<std::string> highlightList;
};

// The marks group of the home screen's state: the one place its lists are assigned. Every operation that
// changes them announces `changed`, which the bay view repaints from.
class HomeMarks : public HomeStateGroupOf<MarksView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    // Before the readings are read again: their marks and the faults go.
    void clearReadingMarks();
    // The open report's marks and the input alerts go (a new import or a new report).
    void clearReportMarks();
    // The marks made of the readings are added to the lists.
    void addReadingMarks(DistinctTextList faults, DistinctTextList inputAlerts);
    void addReportMarks(DistinctTextList stamped, DistinctTextList unstamped);
    // The containers of the repair reports count as faulty.
    void addFaults(const std::vector<std::string>& numbers);
    void takeSearchHits(std::vector<std::string> hits);
    void takeHighlights(std::vector<std::string> numbers);
    // The voyage's data was cleared.
    void clear();
};
