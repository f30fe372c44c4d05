/*
 * Turns finished computations into the plan that readers draw, and takes it away again. The cells
 * point into the rows and the selections point into the groups, so these are replaced together and
 * the selections are reset with them. Old contents are moved out of the view into a `ReleasedPlan`
 * and passed to a background job, while the small fields are set in place. Zooming and choosing a
 * group or cell work on the plan that is there.
 */
#include "ui/plan/state/home_plan.h"

#include "logic/plan/bay_plan_computation.h"
#include "logic/plan/bay_search_probe.h"
#include "logic/plan/plan_row_checks.h"
#include "models/data_info.h"
#include "platform_base/background_task.h"

#include <utility>

namespace {

// What a plan lets go of. A ship's plan of 150,000 positions takes the window's thread tens of
// milliseconds to free, so it is freed on a worker, all in one job, and handed back to the system there.
struct ReleasedPlan {
    // `takeComputed` fills these fields by position, so their order must match its initializer.
    std::optional<std::vector<BayListData>> bayGroups;
    std::optional<std::vector<MappingInfo>> placedCells;
    std::optional<std::vector<MappingDisplayData>> portSummary;
    std::shared_ptr<const std::vector<DataInfo>> planRows;
    std::shared_ptr<const std::vector<std::string>> placedNumbers;
    SharedRows<DataInfo> invalidPositionList;
    SharedRows<DataInfo> invalidNumberList;
    SharedRows<DataInfo> containerList;

    // Nothing to free: no job, and no trim that would hold the allocator while the window paints.
    bool empty() const
    {
        // An optional that holds an empty vector still counts as something to free.
        return !bayGroups && !placedCells && !portSummary && !planRows && !placedNumbers && invalidPositionList.empty()
            && invalidNumberList.empty() && containerList.empty();
    }
};

void release(ReleasedPlan released)
{
    if (!released.empty())
        releaseInBackground(std::move(released));
}

// The computed plan out of `plan`'s fields, with `checks` also the rows the checks found.
ReleasedPlan takeComputed(PlanView& plan, bool checks)
{
    // `exchange` rather than a plain move: a moved-from optional still holds a value, and readers
    // take a held `bayGroups` to mean that a plan exists.
    ReleasedPlan released { std::exchange(plan.bayGroups, std::nullopt), std::exchange(plan.placedCells, std::nullopt),
        std::exchange(plan.portSummary, std::nullopt), std::exchange(plan.planRows, nullptr),
        std::exchange(plan.placedNumbers, nullptr), {}, {}, {} };
    if (checks) {
        released.invalidPositionList = std::exchange(plan.invalidPositionList, {});
        released.invalidNumberList = std::exchange(plan.invalidNumberList, {});
    }
    return released;
}

int firstRowColumns(const PlanView& plan)
{
    // Zero for a missing plan, no groups or a first group without cell rows, so `front()` is never
    // called on an empty vector.
    if (!plan.bayGroups || plan.bayGroups->empty() || plan.bayGroups->front().cells.empty())
        return 0;
    return static_cast<int>(plan.bayGroups->front().cells.front().size());
}

} // namespace

HomePlan::~HomePlan()
{
    // Everything heavy goes into one job, the stowage rows included.
    ReleasedPlan released = takeComputed(data_, true);
    released.containerList = std::exchange(data_.containerList, {});
    release(std::move(released));
}

void HomePlan::takeRows(SharedRows<DataInfo> rows)
{
    ReleasedPlan released;
    // The drawn plan survives this because `planRows` holds its own share of the rows its cells
    // point into.
    released.containerList = std::exchange(data_.containerList, std::move(rows));
    release(std::move(released));
    emit changed();
}

HomePlan::Taken HomePlan::takeComputation(BayPlanComputation& result, const std::vector<std::string>& searchHits)
{
    // No groups means no plan: the earlier one is cleared, and `clearPlan` makes the announcement.
    if (result.groups.empty()) {
        clearPlan();
        return Taken::nothing;
    }

    // Both point into the groups released next, so they are reset before those go.
    data_.selectedBayGroup = nullptr;
    data_.selectedCell = nullptr;
    // The rows found by the checks stay, since `takeRowChecks` replaces them separately.
    release(takeComputed(data_, false));
    data_.planRows = result.rows;
    data_.placedNumbers = std::move(result.placedNumbers);
    data_.bayGroups = std::move(result.groups);
    // Needs the new groups in place: 12 columns at a cell width of 40 give 480.
    data_.gridWidth = firstRowColumns(data_) * data_.cellWidth;
    data_.columnWidth = data_.cellWidth;
    data_.reeferNumberList = std::move(result.cargo.reeferNumberList);
    data_.imdgNumberList = std::move(result.cargo.imdgNumberList);
    data_.reeferCount = static_cast<int>(data_.reeferNumberList.size());
    data_.imdgCount = static_cast<int>(data_.imdgNumberList.size());
    // Reset before the early return below, so a plan with nothing placed shows zero totals.
    data_.total20Count = 0;
    data_.total40Count = 0;
    data_.totalWeight = 0;

    if (result.placedCells.empty()) {
        // An empty list rather than none: the plan exists and its groups can be drawn, but no
        // container is placed in it.
        data_.placedCells.emplace();
        data_.singleBayView = false;
        data_.portSummary.reset();
        emit changed();
        return Taken::nothingPlaced;
    }

    data_.placedCells = std::move(result.placedCells);
    // 500 placed cells still show all bays; 501 switch to one group at a time.
    data_.singleBayView = data_.placedCells->size() > allBaysCellLimit;
    if (*data_.singleBayView) {
        // A hit whose bay is in no group shows the first group, as without a hit.
        const auto hitGroup = BaySearchProbe::groupOfFirstHit(*data_.bayGroups, searchHits);
        // Index 0 is valid because empty groups returned at the top. The pointer holds until
        // `bayGroups` is replaced.
        data_.selectedBayGroup = &(*data_.bayGroups)[hitGroup.value_or(0)];
    }
    data_.portSummary = std::move(result.portSummary);
    for (const MappingDisplayData& line : *data_.portSummary) {
        data_.total20Count += line.count20;
        data_.total40Count += line.count40;
        data_.totalWeight += line.weight20 + line.weight40;
    }
    emit changed();
    return Taken::placed;
}

void HomePlan::takeRowChecks(PlanRowChecks checks)
{
    ReleasedPlan released;
    released.invalidPositionList = std::exchange(data_.invalidPositionList, std::move(checks.invalidPositions));
    released.invalidNumberList = std::exchange(data_.invalidNumberList, std::move(checks.invalidNumbers));
    release(std::move(released));
    emit changed();
}

void HomePlan::clearPlan()
{
    data_.selectedBayGroup = nullptr;
    data_.selectedCell = nullptr;
    release(takeComputed(data_, false));
    data_.singleBayView.reset();
    data_.gridWidth = 0;
    data_.reeferCount = 0;
    data_.imdgCount = 0;
    data_.reeferNumberList.clear();
    data_.imdgNumberList.clear();
    data_.total20Count = 0;
    data_.total40Count = 0;
    data_.totalWeight = 0;
    emit changed();
}

void HomePlan::dropPlan()
{
    // Takes the checks' rows along with the plan in one job; `clearPlan` then finds nothing more
    // to release, resets the remaining fields and announces the change.
    release(takeComputed(data_, true));
    clearPlan();
}

void HomePlan::zoomIn()
{
    // The limit is tested before the step, so a side of 598 still grows, to 601.
    if (data_.cellHeight < maxCellSide && data_.cellWidth < maxCellSide)
        resizeCells(3);
}

void HomePlan::zoomOut(double step)
{
    // `step` is a positive amount; the sign is turned here.
    if (data_.cellHeight > minCellSide && data_.cellWidth > minCellSide)
        resizeCells(-step);
}

void HomePlan::resizeCells(double by)
{
    data_.cellHeight += by;
    data_.cellWidth += by;
    // With 10 columns, going from 40 to 43 widens the grid from 400 to 430; without a plan the
    // width is 0.
    data_.gridWidth = firstRowColumns(data_) * data_.cellWidth;
    if (data_.bayGroups)
        data_.columnWidth = data_.cellWidth;
    emit changed();
}

bool HomePlan::chooseGroup(int index)
{
    if (!data_.bayGroups || index < 0 || index >= static_cast<int>(data_.bayGroups->size()))
        return false;
    data_.selectedBayGroup = &(*data_.bayGroups)[static_cast<size_t>(index)];
    emit changed();
    return true;
}

void HomePlan::chooseSearchHitGroup(const std::vector<std::string>& searchHits)
{
    if (!data_.bayGroups || searchHits.empty())
        return;
    // Without a matching group the current choice stays and nothing is announced.
    if (const auto index = BaySearchProbe::groupOfFirstHit(*data_.bayGroups, searchHits))
        chooseGroup(static_cast<int>(*index));
}

void HomePlan::selectCell(const BayDisplayData* cell)
{
    // Stored unchecked: the cell must belong to the current groups or be null, as it is kept until
    // the plan is replaced or cleared.
    data_.selectedCell = cell;
    emit changed();
}
