/*
 * Reduces the home screen's mark lists to a bit mask per container. update takes over the lists
 * that changed and marksOf looks a container up in them, so update must run first. The array
 * positions tie the two together: reordering a list in update means changing its index in marksOf.
 */
#include "models/data_info.h"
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
    const DistinctTextList* shared[sharedCount] = { lists.faultList, lists.manifestMatchList, lists.reportedStampedList,
        lists.inputAlertList, lists.reportedUnstampedList };
    const std::vector<std::string>* own[ownCount] = { lists.highlightList, lists.searchHits };
    bool changed = false;
    for (int i = 0; i < sharedCount; ++i) {
        // A null list is skipped and leaves the earlier contents in force. Equal identities count
        // as unchanged without comparing texts.
        if (!shared[i] || shared_[i].identity() == shared[i]->identity())
            continue;
        shared_[i] = *shared[i];
        changed = true;
    }
    for (int i = 0; i < ownCount; ++i) {
        if (!own[i] || copies_[i] == *own[i])
            continue;
        copies_[i] = *own[i];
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
    if (shared_[0].contains(number))
        marks |= fault;
    // A stored "AB-12 3" is looked up here as "AB123", but as "AB-123" in the other number lists.
    if (shared_[1].contains(without(stored, true)))
        marks |= manifestMatch;
    if (shared_[2].contains(number))
        marks |= reportedStamped;
    if (shared_[3].contains(number))
        marks |= inputAlert;
    if (shared_[4].contains(number))
        marks |= reportedUnstamped;
    if (sets_[0].contains(number))
        marks |= highlight;
    // The number keeps its spaces here: "AB 1" with baroti "010203" matches only "AB 1 - 010203".
    if (!sets_[1].empty() && sets_[1].contains(stored + " - " + container.baroti.value_or("")))
        marks |= searchHit;
    return marks;
}
