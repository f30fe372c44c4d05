#pragma once

#include "models/data_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rules that keep one container per stowage position and per number, for the add, update and
// move actions.
class ContainerPlacement {
public:
    static constexpr const char* fillRequiredMessage = "Please fill required fields (Container No. & Baroti)";
    static constexpr const char* invalidNumericBarotiMessage = "Please enter valid numeric Baroti (no spaces)";
    static constexpr const char* enterBarotiMessage = "Please enter baroti";
    static constexpr const char* invalidBarotiMessage = "Please enter valid baroti";
    static constexpr const char* barotiExistsMessage = "Baroti already exists";
    static constexpr const char* numberExistsMessage = "Container number already exists. Enter another number";

    // Why the add form cannot save these texts, or none.
    static std::optional<std::string> addRefusal(const std::string& number, const std::string& baroti);
    // Why the update form or the move cannot take this position, or none.
    static std::optional<std::string> positionRefusal(const std::string& baroti);

    // Whether any row stands at the position (trimmed text), the container's own row included.
    static bool positionTaken(const std::vector<DataInfo>& rows, const std::string& baroti);

    // The add form's record: the nine typed texts of `typed`, the kind of a reefer, the other values empty.
    static DataInfo newContainer(const DataInfo& typed);
    // The update form's record: the typed texts over the edited row's id and kind; an empty number
    // becomes "XXXX" and the position.
    static DataInfo updatedContainer(const DataInfo& edited, const DataInfo& typed);

    // A found row that stands in the way of `editedId` (none for a new container).
    static std::optional<DataInfo> otherRow(const std::optional<DataInfo>& found, std::optional<int64_t> editedId);

    // The rows to delete before writing: the occupant of the position and the holder of the number.
    static std::vector<int64_t> rowsToDelete(
        const std::optional<DataInfo>& occupant, const std::optional<DataInfo>& numberHolder);

    // "Container No.: ABCU1234567" and "Baroti: 010282" lines of the dialogs, a blank for a missing value.
    static std::string dialogLine(const std::string& caption, const std::optional<std::string>& value);
};
