#pragma once

#include "logic/containers/reading_form_texts.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"

#include <QFuture>
#include <optional>
#include <string>
#include <vector>

struct DataInfo;

// Building and writing one reading of the container screen.
class ReadingSave {
public:
    static constexpr const char* defrostRemark = "Unit in Defrost Mode";
    static constexpr const char* addedMessage = "Temp data added successfully";
    static constexpr const char* updatedMessage = "Temp data updated successfully";
    static constexpr const char* noVoyageMessage = "To add a new temp report, first create new voyage";
    static constexpr const char* noReportMessage
        = "To enter temp data, first create new temp report in reefer container management";
    static constexpr const char* incompleteMessage
        = "This reading cannot be saved: the current voyage or the open report's header is missing";

    // Why a save cannot start, or none. `voyageFlag` and `reportFlag` are the preferences
    // "CreateNewVoyage" and "CreateNewTemp"; a voyage and a header of four items are needed to build the row.
    static std::optional<std::string> refusal(bool voyageFlag, bool reportFlag, bool reportClosed,
        const std::optional<VoyageModel>& voyage, const std::vector<std::string>& reportHeader);

    // "Set temp: -18.0 / -16", one line per numeric field that does not read as a number, in save order.
    static std::vector<std::string> invalidMessages(const ReadingFormTexts& form);

    // The new row. `stamp` is the creation time "dd-MM-yyyy HH:mm:ss".
    static TempDataModel newReading(const DataInfo& container, const VoyageModel& voyage,
        const std::vector<std::string>& reportHeader, const ReadingFormTexts& form, bool withAlerts,
        const std::string& stamp);
    // The nineteen values written over the stored row; loading information is kept.
    static TempDataModel updatedValues(const TempDataModel& stored, const ReadingFormTexts& form, bool withAlerts);

    // Inserts (no stored row) or updates; gives true for an insert.
    static QFuture<bool> write(const std::optional<TempDataModel>& stored, const DataInfo& container,
        const std::optional<VoyageModel>& voyage, const std::vector<std::string>& reportHeader,
        const ReadingFormTexts& form, bool withAlerts);

    // The current local time as the reading stamps carry it.
    static std::string creationStamp();
};
