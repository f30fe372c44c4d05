#include "ui/plan/state/home_manifest.h"

#include "models/data_info.h"

#include <utility>

void HomeManifest::takeMatch(int matchCount, int invalidTempCount, std::vector<DataInfo> differences)
{
    data_.manifestMatchCount = matchCount;
    data_.manifestInvalidTempCount = invalidTempCount;
    data_.manifestDifferences = std::move(differences);
    emit changed();
}

void HomeManifest::mergeNumbers(const void* basedOn, DistinctTextList merged, DistinctTextList added)
{
    // A list changed while the numbers were merged off the UI thread takes them here instead.
    if (data_.manifestMatchList.identity() == basedOn)
        data_.manifestMatchList = std::move(merged);
    else
        data_.manifestMatchList.appendAll(std::move(added));
    emit changed();
}

void HomeManifest::clearOutlines()
{
    data_.manifestMatchList.clear();
    emit changed();
}

void HomeManifest::takeFileNames(std::vector<std::string> names)
{
    data_.manifestFileNames = std::move(names);
    emit changed();
}

void HomeManifest::holdStoredRows(std::shared_ptr<const std::vector<std::string>> numbers)
{
    data_.storedManifestRows = std::move(numbers);
    emit changed();
}

std::shared_ptr<const std::vector<std::string>> HomeManifest::takeStoredRows()
{
    auto numbers = std::exchange(data_.storedManifestRows, nullptr);
    emit changed();
    return numbers;
}

void HomeManifest::clear()
{
    // The counts and the differences describe the manifest's rows, which went with the voyage.
    data_ = ManifestView {};
    emit changed();
}
