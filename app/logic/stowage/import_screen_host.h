#pragma once

#include "logic/stowage/baplie/baplie_screen_host.h"
#include "models/bay_list_data.h"
#include "platform/core/distinct_text_list.h"

#include <memory>
#include <string>
#include <vector>

// What the container-list, reefer-manifest and spares imports need of the bay-plan home screen beyond
// the stowage import's seam: its plan, its manifest lists and counters, and its result dialog.
class ImportScreenHost : public BaplieScreenHost {
public:
    // The plan's bay groups; nullptr while there is no plan.
    virtual const std::vector<BayListData>* bayGroups() const = 0;

    virtual std::vector<std::string> manifestFileNames() const = 0;
    virtual void setManifestFileNames(std::vector<std::string> names) = 0;
    // The rows the plan was computed from (empty without a plan); they stay as they are while shared.
    virtual std::shared_ptr<const std::vector<DataInfo>> planRows() const = 0;
    // The list the bay view outlines (a copy shares its texts).
    virtual DistinctTextList manifestNumbers() const = 0;
    // The outline list becomes `merged` (made off the UI thread from the list whose identity was
    // `basedOn`, then `added`) when it is still that list; a list changed since takes `added` here.
    virtual void mergeManifestNumbers(const void* basedOn, DistinctTextList merged, DistinctTextList added) = 0;
    virtual void setManifestMatch(int matchCount, int invalidTempCount, std::vector<DataInfo> differences) = 0;
    // The "Match Container" dialog over the counters as they are now.
    virtual void containerMatchWithReeferPopup() = 0;
};
