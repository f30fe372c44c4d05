#include "logic/plan/bay.h"

#include "logic/plan/bay_position.h"
#include "models/data_info.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// Tiers of one side: from its lowest tier up in steps of two to its highest; a side without
// containers gets the single tier 0.
std::vector<int> tierList(int lowest, int highest)
{
    std::vector<int> tiers;
    for (int tier = lowest; tier <= highest; tier += 2)
        tiers.push_back(tier);
    return tiers;
}

int roundedWeight(double weight)
{
    const double rounded = std::round(weight);
    return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

std::string Bay::bayLabelFor(int bayKey)
{
    std::string label(1, '(');
    label.append(std::to_string(bayKey + 1)).append(1, ')').append(std::to_string(bayKey + 2));
    return label;
}

std::vector<BayListData> Bay::startBayCalculation(const std::vector<DataInfo>& rows) const
{
    std::vector<std::optional<BayPosition>> positions;
    positions.reserve(rows.size());
    int maxRow = 0;
    int maxBay = 0;
    std::optional<int> minDeck, maxDeck, minHold, maxHold;
    for (const DataInfo& row : rows) {
        positions.push_back(BayPosition::parse(row.baroti));
        const auto& position = positions.back();
        if (!position)
            continue;
        maxRow = std::max(maxRow, position->row);
        maxBay = std::max(maxBay, position->bay);
        auto& low = position->tier > 69 ? minDeck : minHold;
        auto& high = position->tier > 69 ? maxDeck : maxHold;
        low = low ? std::min(*low, position->tier) : position->tier;
        high = high ? std::max(*high, position->tier) : position->tier;
    }

    const int bound = maxBay + (maxBay & 3) - 1;
    if (bound < 1)
        return {};

    const int halfWidth = maxRow + 1;
    // Even rows descending, the centre line, odd rows ascending.
    std::vector<int> rowSequence;
    rowSequence.reserve(halfWidth);
    for (int row = maxRow - (maxRow % 2); row >= 2; row -= 2)
        rowSequence.push_back(row);
    rowSequence.push_back(0);
    for (int row = 1; row <= maxRow; row += 2)
        rowSequence.push_back(row);

    const std::vector<int> deckTiers = tierList(minDeck.value_or(0), maxDeck.value_or(0));
    const std::vector<int> holdTiers = tierList(minHold.value_or(0), maxHold.value_or(0));
    const int deckRows = static_cast<int>(deckTiers.size());
    const int headerRow = deckRows;
    const int gridRows = deckRows + 1 + static_cast<int>(holdTiers.size());
    const int gridColumns = 2 * halfWidth + 1;

    // Deck tiers highest first, then the header, then hold tiers highest first.
    std::vector<int> tierOfRow(gridRows, -1);
    for (int i = 0; i < deckRows; ++i)
        tierOfRow[i] = deckTiers[deckRows - 1 - i];
    for (int i = 0; i < static_cast<int>(holdTiers.size()); ++i)
        tierOfRow[headerRow + 1 + i] = holdTiers[holdTiers.size() - 1 - i];

    // The first grid row (from the top) and the first left-half column carrying each number; a position
    // is placed by these, as a search from the top and from the left would find it.
    std::array<int, 100> rowOfTier;
    rowOfTier.fill(-1);
    for (int row = gridRows - 1; row >= 0; --row) {
        if (tierOfRow[row] >= 0 && tierOfRow[row] < 100)
            rowOfTier[tierOfRow[row]] = row;
    }
    std::array<int, 100> columnOfRow;
    columnOfRow.fill(-1);
    for (int column = halfWidth - 1; column >= 0; --column)
        columnOfRow[rowSequence[column]] = column;

    std::vector<std::vector<BayDisplayData>> emptyGrid(gridRows, std::vector<BayDisplayData>(gridColumns));
    for (int column = 0; column < halfWidth; ++column) {
        emptyGrid[headerRow][column].value = rowSequence[column];
        emptyGrid[headerRow][halfWidth + 1 + column].value = rowSequence[column];
    }
    for (int row = 0; row < gridRows; ++row) {
        if (row != headerRow)
            emptyGrid[row][halfWidth].value = tierOfRow[row];
    }

    std::vector<BayListData> groups;
    for (int key = 1; key <= bound; key += 4)
        groups.push_back(BayListData { key, bayLabelFor(key), emptyGrid });

    // A bay belongs to at most one group, so placing in list order once gives what placing group by
    // group would.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& position = positions[i];
        if (!position || position->bay < 1)
            continue;
        const size_t groupIndex = static_cast<size_t>((position->bay - 1) / 4);
        const int offset = (position->bay - 1) % 4;
        if (offset == 3 || groupIndex >= groups.size())
            continue;
        const int row = rowOfTier[position->tier];
        const int leftColumn = columnOfRow[position->row];
        if (row < 0 || leftColumn < 0)
            continue;
        auto& cells = groups[groupIndex].cells;
        BayDisplayData& cell = cells[row][offset == 0 ? leftColumn : halfWidth + 1 + leftColumn];
        cell.value = roundedWeight(readCargoWeight(rows[i].cargoWeightMt));
        cell.borderColor = BayColors::black;
        cell.container = &rows[i];
        if (offset == 1) {
            BayDisplayData& twin = cells[row][leftColumn];
            twin.color = BayColors::grey;
            twin.borderColor = BayColors::black;
            twin.container = &rows[i];
        }
    }
    return groups;
}
