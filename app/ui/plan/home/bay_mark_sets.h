#pragma once

#include "models/bay_display_data.h"

#include <string>
#include <unordered_set>
#include <vector>

// The mark lists of the home screen as sets, rebuilt only when a list changed, so a repaint looks each
// cell up instead of walking the lists.
class BayMarkSets {
public:
    enum Mark : unsigned {
        fault = 1u << 0,
        manifestMatch = 1u << 1,
        reportedStamped = 1u << 2,
        inputAlert = 1u << 3,
        reportedUnstamped = 1u << 4,
        highlight = 1u << 5,
        searchHit = 1u << 6,
    };

    struct Lists {
        const std::vector<std::string>* faultList;
        const std::vector<std::string>* manifestMatchList;
        const std::vector<std::string>* reportedStampedList;
        const std::vector<std::string>* inputAlertList;
        const std::vector<std::string>* reportedUnstampedList;
        const std::vector<std::string>* highlightList;
        const std::vector<std::string>* searchHits;
    };

    // True when a list differed from the one the sets were built from (the sets are rebuilt then).
    bool update(const Lists& lists);

    // The marks of the container drawn in a cell: numbers compared without spaces (and, for the
    // manifest, without hyphens); a search hit is the whole "number - position" text.
    unsigned marksOf(const DataInfo& container) const;

private:
    std::vector<std::string> copies_[7];
    std::unordered_set<std::string> sets_[7];
};
