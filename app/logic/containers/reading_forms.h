#pragma once

#include "models/temp_data_model.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct DataInfo;

// The records the smaller reading forms write: the new report's header, the loading information and
// the edited reading.
class ReadingForms {
public:
    static constexpr const char* fillAllMessage = "Please enter all field";
    static constexpr const char* invalidTemperatureMessage = "Please enter the temperatures as numbers";
    static constexpr const char* noOpenReportMessage = "To add loading information, first create new temp report";

    // The five items of "NewReportData", or the message that refuses the save.
    static std::variant<std::vector<std::string>, std::string> newReportData(const std::string& date,
        const std::string& time, const std::string& ambient, const std::string& seaWater, const std::string& stamp);

    // Why the loading information cannot be saved, or none. Without an open report every save
    // would add a row that no report ever finds again.
    static std::optional<std::string> loadingInformationRefusal(const std::string& date, const std::string& time,
        const std::string& other, const std::optional<std::string>& reportDate,
        const std::optional<std::string>& reportTime);
    // The found row with the three new values; every reading value kept.
    static TempDataModel loadingInformationUpdate(
        const TempDataModel& row, const std::string& date, const std::string& time, const std::string& other);
    static TempDataModel loadingInformationRow(const DataInfo& container, std::optional<int64_t> voyageId,
        const std::optional<std::string>& reportDate, const std::optional<std::string>& reportTime,
        const std::string& date, const std::string& time, const std::string& other);

    // The edit-reading form's thirteen fields in screen order.
    enum EditField {
        temp,
        dat,
        rat,
        freshAir,
        co2Set,
        co2Actual,
        o2Set,
        o2Actual,
        ca,
        ct,
        errorCode,
        commodity,
        remark,
        editFieldCount
    };
    using EditTexts = std::array<std::string, editFieldCount>;
    static const std::array<const char*, editFieldCount>& editCaptions();
    static bool isNumericEditField(int field);
    static EditTexts editTexts(const TempDataModel& row);
    // The row as the edit writes it: numbers to two decimals, absent flags as 1.
    static TempDataModel editedReading(const TempDataModel& row, const EditTexts& texts);
};
