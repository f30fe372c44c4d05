#pragma once

#include "models/bay_list_data.h"

#include <optional>
#include <string>
#include <vector>

// Finds the bay group of a search hit ("container number - position").
class BaySearchProbe {
public:
    // The first two characters of the hit's position: its bay with the leading zero ("05").
    static std::string probeOf(const std::string& searchHit);

    // The index of the last group whose key, k+1 or k+2 occurs in the probe of the first hit; with the
    // groups in ascending order that is the group holding the hit's bay. Nothing when no hit or no group
    // matches.
    static std::optional<size_t> groupOfFirstHit(
        const std::vector<BayListData>& groups, const std::vector<std::string>& searchHits);
};
