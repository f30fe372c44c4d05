#pragma once

#include "logic/plan/mapping_info.h"
#include "models/bay_list_data.h"
#include "models/data_info.h"
#include "models/mapping_display_data.h"
#include "platform/core/shared_rows.h"
#include "ui/plan/state/home_state_group.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct BayPlanComputation;
struct PlanRowChecks;

// The home screen's plan as its readers see it: the stowage rows, the computed groups and cells, the
// port totals, the cargo counts, the rows the checks found and what the bay view shows of them.
struct PlanView {
    // Shared, not copied, with the computation and the search: a plan may hold 150,000 rows.
    SharedRows<DataInfo> containerList;
    // The stowage rows the current plan was computed from (the list's rows at the time); the cells of
    // `bayGroups` point into them.
    std::shared_ptr<const std::vector<DataInfo>> planRows;
    // A plan exists exactly while this holds a value. Its cells point into `planRows`.
    std::optional<std::vector<BayListData>> bayGroups;
    std::optional<std::vector<MappingInfo>> placedCells;
    std::optional<std::vector<MappingDisplayData>> portSummary;
    // A group of `bayGroups`, or nullptr; reset whenever the groups are replaced.
    const BayListData* selectedBayGroup = nullptr;
    // A cell of `bayGroups`, or nullptr; a recalculation builds new cells, so it is reset then.
    const BayDisplayData* selectedCell = nullptr;
    std::optional<bool> singleBayView;
    double cellHeight = 40;
    double cellWidth = 40;
    std::optional<double> columnWidth;
    double gridWidth = 0;
    int total20Count = 0;
    int total40Count = 0;
    double totalWeight = 0;
    int reeferCount = 0;
    int imdgCount = 0;
    // The number of each placed container of the current plan (a 40-foot one once), shared with the report
    // list; none without a plan.
    std::shared_ptr<const std::vector<std::string>> placedNumbers;
    std::vector<std::string> reeferNumberList;
    std::vector<std::string> imdgNumberList;
    // Shared with the Invalid Data dialog's lists, which may hold tens of thousands of rows.
    SharedRows<DataInfo> invalidPositionList;
    SharedRows<DataInfo> invalidNumberList;
};

// The plan group of the home screen's state: the one place its fields are assigned. Every operation that
// changes them announces `changed`, which the bay view, the port summary and the file lines redraw from.
class HomePlan : public HomeStateGroupOf<PlanView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    static constexpr double maxCellSide = 600;
    static constexpr double minCellSide = 20;
    // More placed cells than this are shown one group at a time.
    static constexpr std::size_t allBaysCellLimit = 500;

    enum class Taken { nothing, nothingPlaced, placed };

    // What the plan holds is let go of on a worker.
    ~HomePlan() override;

    // The stowage rows as the store or an import gave them; the plan drawn stays until it is recomputed.
    void takeRows(SharedRows<DataInfo> rows);
    // A finished computation becomes the plan; without groups the earlier plan goes. The single-bay view
    // starts at the group of the first of `searchHits` (the first group when none is in a group).
    Taken takeComputation(BayPlanComputation& result, const std::vector<std::string>& searchHits);
    void takeRowChecks(PlanRowChecks checks);
    // Nothing of an earlier plan stays drawn or tappable.
    void clearPlan();
    // No stowage row is left: the plan goes and so do the rows its checks found.
    void dropPlan();

    // Cell size: +3 while both sides are below `maxCellSide`; -`step` while both are above `minCellSide`.
    void zoomIn();
    void zoomOut(double step);
    // The single-bay view's group: by its index, or the one of the first search hit (the last matching
    // group wins); an index or a hit outside the groups changes nothing (and gives false).
    bool chooseGroup(int index);
    void chooseSearchHitGroup(const std::vector<std::string>& searchHits);
    void selectCell(const BayDisplayData* cell);

private:
    void resizeCells(double by);
};
