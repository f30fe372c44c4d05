#pragma once

#include "models/bay_display_data.h"
#include "platform/core/distinct_text_list.h"

#include <string>
#include <unordered_set>
#include <vector>

// The mark lists of the home screen as the bay view looks them up. The lists that may hold a number
// per manifest row or per reading are looked up in place (a copy of such a list shares its texts), so a
// redraw after a large import neither copies them nor builds sets of them; the two short lists from the
// preferences are kept as sets, rebuilt only when one changed.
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
        const DistinctTextList* faultList;
        const DistinctTextList* manifestMatchList;
        const DistinctTextList* reportedStampedList;
        const DistinctTextList* inputAlertList;
        const DistinctTextList* reportedUnstampedList;
        const std::vector<std::string>* highlightList;
        const std::vector<std::string>* searchHits;
    };

    // True when a list differed from the one the sets were taken from.
    bool update(const Lists& lists);

    // The marks of the container drawn in a cell: numbers compared without spaces (and, for the
    // manifest, without hyphens); a search hit is the whole "number - position" text.
    unsigned marksOf(const DataInfo& container) const;

private:
    static constexpr int sharedCount = 5;
    static constexpr int ownCount = 2;
    DistinctTextList shared_[sharedCount];
    std::vector<std::string> copies_[ownCount];
    std::unordered_set<std::string> sets_[ownCount];
};
