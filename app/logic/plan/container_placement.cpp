/*
 * Decides whether a typed container may be saved and builds the record to write, without touching
 * any storage. A refusal is a message and an empty optional means the action may go on. The
 * conflicting rows are only named by id, so deleting them is left to the caller.
 */
#include "logic/plan/container_placement.h"

#include "common/helpers/common_data.h"
#include "models/data_info.h"
#include "platform/core/trimmed_text.h"

std::optional<std::string> ContainerPlacement::addRefusal(const std::string& number, const std::string& baroti)
{
    // Tested before the format, so that a blank field gets the required-field message.
    if (number.empty() || baroti.empty())
        return fillRequiredMessage;
    if (!CommonData::isValidBarotiValue(baroti))
        return invalidNumericBarotiMessage;
    return std::nullopt;
}

std::optional<std::string> ContainerPlacement::positionRefusal(const std::string& baroti)
{
    if (baroti.empty())
        return enterBarotiMessage;
    if (!CommonData::isValidBarotiValue(baroti))
        return invalidBarotiMessage;
    return std::nullopt;
}

bool ContainerPlacement::positionTaken(const std::vector<DataInfo>& rows, const std::string& baroti)
{
    // Only the sought text is trimmed; the stored positions are compared as they stand.
    const std::string wanted = trimmedText(baroti);
    for (const auto& row : rows)
        if (row.baroti && *row.baroti == wanted)
            return true;
    return false;
}

DataInfo ContainerPlacement::newContainer(const DataInfo& typed)
{
    // Fields not assigned below, the id among them, keep their defaults. A missing typed text is
    // stored as an empty text, not as no value.
    DataInfo record;
    record.nameOfCargo = typed.nameOfCargo.value_or("");
    record.portOfOrigin = typed.portOfOrigin.value_or("");
    record.portOfDestination = typed.portOfDestination.value_or("");
    record.containerNumber = typed.containerNumber.value_or("");
    record.cargoWeightMt = typed.cargoWeightMt.value_or("");
    record.containerType = typed.containerType.value_or("");
    record.temp = typed.temp.value_or("");
    record.baroti = typed.baroti.value_or("");
    record.classun = typed.classun.value_or("");
    record.isTemp = std::string(1, '0');
    record.imo = std::string();
    record.ventCbm = std::string();
    record.rh = std::string();
    record.c02 = std::string();
    record.o2 = std::string();
    return record;
}

DataInfo ContainerPlacement::updatedContainer(const DataInfo& edited, const DataInfo& typed)
{
    // Starting from the typed copy lets the form decide every field except the id and kind, which
    // stay with the edited row, and CA, which is cleared.
    DataInfo record = typed;
    record.id = edited.id;
    record.isTemp = edited.isTemp;
    record.CA = std::nullopt;
    // Position "010282" gives "XXXX010282", which PlanRowChecks lists among the invalid numbers by
    // its prefix.
    if (record.containerNumber.value_or("").empty())
        record.containerNumber = "XXXX" + record.baroti.value_or("");
    return record;
}

std::optional<DataInfo> ContainerPlacement::otherRow(
    const std::optional<DataInfo>& found, std::optional<int64_t> editedId)
{
    // A found row with the edited id is the container itself and no conflict.
    if (!found || (editedId && found->id == editedId))
        return std::nullopt;
    return found;
}

std::vector<int64_t> ContainerPlacement::rowsToDelete(
    const std::optional<DataInfo>& occupant, const std::optional<DataInfo>& numberHolder)
{
    std::vector<int64_t> ids;
    // Rows without an id are passed over. If both arguments are row 7 the list is 7 once; rows 7
    // and 9 give both, occupant first.
    for (const auto* row : { &occupant, &numberHolder })
        if (*row && (*row)->id && (ids.empty() || ids.front() != *(*row)->id))
            ids.push_back(*(*row)->id);
    return ids;
}

std::string ContainerPlacement::dialogLine(const std::string& caption, const std::optional<std::string>& value)
{
    return caption + (value ? *value : std::string(" "));
}
