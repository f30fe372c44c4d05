#include "ui/plan/home/bay_mark_sets.h"

namespace {

std::string without(const std::string& text, bool hyphens)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && !(hyphens && c == '-'))
            out.push_back(c);
    }
    return out;
}

} // namespace

bool BayMarkSets::update(const Lists& lists)
{
    const std::vector<std::string>* all[7] = { lists.faultList, lists.manifestMatchList, lists.reportedStampedList,
        lists.inputAlertList, lists.reportedUnstampedList, lists.highlightList, lists.searchHits };
    bool changed = false;
    for (int i = 0; i < 7; ++i) {
        if (!all[i] || copies_[i] == *all[i])
            continue;
        copies_[i] = *all[i];
        sets_[i] = std::unordered_set<std::string>(copies_[i].begin(), copies_[i].end());
        changed = true;
    }
    return changed;
}

unsigned BayMarkSets::marksOf(const DataInfo& container) const
{
    const std::string& stored = container.containerNumber ? *container.containerNumber : std::string();
    const std::string number = without(stored, false);
    unsigned marks = 0;
    if (sets_[0].contains(number))
        marks |= fault;
    if (sets_[1].contains(without(stored, true)))
        marks |= manifestMatch;
    if (sets_[2].contains(number))
        marks |= reportedStamped;
    if (sets_[3].contains(number))
        marks |= inputAlert;
    if (sets_[4].contains(number))
        marks |= reportedUnstamped;
    if (sets_[5].contains(number))
        marks |= highlight;
    if (!sets_[6].empty() && sets_[6].contains(stored + " - " + container.baroti.value_or("")))
        marks |= searchHit;
    return marks;
}
