#pragma once

#include "models/data_info.h"
#include "platform/core/distinct_text_list.h"
#include "ui/plan/state/home_state_group.h"

#include <memory>
#include <string>
#include <vector>

// The reefer manifest as the home screen's readers see it: the numbers outlined in the bay views, what
// the last match found and the names of the imported manifests.
struct ManifestView {
    // Filled per stored or imported row: listed once each, looked up by hash.
    DistinctTextList manifestMatchList;
    int manifestMatchCount = 0;
    int manifestInvalidTempCount = 0;
    std::vector<DataInfo> manifestDifferences;
    // The stored manifest's numbers, held only until the start-up re-match has outlined them.
    std::shared_ptr<const std::vector<std::string>> storedManifestRows;
    std::vector<std::string> manifestFileNames;
};

// The manifest group of the home screen's state: the one place its fields are assigned. Every operation
// that changes them announces `changed`, which the bay view's outlines and the file lines redraw from.
class HomeManifest : public HomeStateGroupOf<ManifestView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    // What a match found: the placed containers among the manifest's, the rows without a number as
    // temperature and the containers whose set temperature differs.
    void takeMatch(int matchCount, int invalidTempCount, std::vector<DataInfo> differences);
    // The outline list becomes `merged` (the list whose identity was `basedOn`, then `added`, merged off
    // the UI thread) when it is still that list; a list changed since takes `added` here.
    void mergeNumbers(const void* basedOn, DistinctTextList merged, DistinctTextList added);
    void clearOutlines();
    void takeFileNames(std::vector<std::string> names);
    // The stored manifest's numbers wait for the plan; `takeStoredRows` hands them on once.
    void holdStoredRows(std::shared_ptr<const std::vector<std::string>> numbers);
    std::shared_ptr<const std::vector<std::string>> takeStoredRows();
    // The voyage's data was cleared: the manifest's rows went, and with them everything above.
    void clear();
};
