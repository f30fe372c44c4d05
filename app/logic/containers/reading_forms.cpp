/*
 * Checks what was typed into the smaller reading forms and turns it into rows, or a row back into
 * form texts; nothing here reads or writes a store. The checks hand back a message instead of
 * throwing, and the row builders repeat none of them, so loadingInformationRefusal has to come
 * before loadingInformationUpdate or loadingInformationRow. The edit form works by index:
 * captions, member pointers, the numeric test and EditTexts all follow the order of EditField.
 */
#include "logic/containers/reading_forms.h"

#include "logic/containers/reading_numbers.h"
#include "models/data_info.h"
#include "platform/core/number_text.h"

std::variant<std::vector<std::string>, std::string> ReadingForms::newReportData(const std::string& date,
    const std::string& time, const std::string& ambient, const std::string& seaWater, const std::string& stamp)
{
    // Only a zero-length text counts as missing, so a date of one space passes. The stamp is not
    // checked and goes out as given.
    for (const auto* text : { &date, &time, &ambient, &seaWater })
        if (text->empty())
            return std::string(fillAllMessage);
    const auto ambientValue = parseDecimal(ambient);
    const auto seaValue = parseDecimal(seaWater);
    if (!ambientValue || !seaValue)
        return std::string(invalidTemperatureMessage);
    // The order is fixed: ReadingSave::newReading takes a report header's items by index, 0 to 4,
    // in this sequence.
    return std::vector<std::string> { date, time, twoDecimalText(*ambientValue), twoDecimalText(*seaValue), stamp };
}

std::optional<std::string> ReadingForms::loadingInformationRefusal(const std::string& date, const std::string& time,
    const std::string& other, const std::optional<std::string>& reportDate,
    const std::optional<std::string>& reportTime)
{
    if (date.empty() || time.empty() || other.empty())
        return fillAllMessage;
    // Only presence counts here; a report date that is present but empty is accepted.
    if (!reportDate || !reportTime)
        return noOpenReportMessage;
    return std::nullopt;
}

TempDataModel ReadingForms::loadingInformationUpdate(
    const TempDataModel& row, const std::string& date, const std::string& time, const std::string& other)
{
    TempDataModel values = row;
    values.loadingDate = date;
    values.loadingTime = time;
    values.otherInformation = other;
    return values;
}

TempDataModel ReadingForms::loadingInformationRow(const DataInfo& container, std::optional<int64_t> voyageId,
    const std::optional<std::string>& reportDate, const std::optional<std::string>& reportTime, const std::string& date,
    const std::string& time, const std::string& other)
{
    TempDataModel row;
    row.containerNo = container.containerNumber;
    row.voyageId = voyageId;
    row.reportDate = reportDate;
    row.reportTime = reportTime;
    row.stowagePosition = container.baroti;
    row.loadingDate = date;
    row.loadingTime = time;
    row.otherInformation = other;
    return row;
}

const std::array<const char*, ReadingForms::editFieldCount>& ReadingForms::editCaptions()
{
    static const std::array<const char*, editFieldCount> captions { "Temp.", "DAT", "RAT", "Fresh Air", "CO2(set)",
        "CO2(actual)", "O2(set)", "O2(actual)", "CA", "CT", "Error code", "Commodity", "Remark" };
    return captions;
}

bool ReadingForms::isNumericEditField(int field)
{
    // The range needs co2Set, co2Actual, o2Set and o2Actual to stay neighbours in the enum (4 to
    // 7). Fresh Air, at 3, is kept as free text.
    return field == temp || field == dat || field == rat || (field >= co2Set && field <= o2Actual);
}

namespace {

using Member = std::optional<std::string> TempDataModel::*;

const std::array<Member, ReadingForms::editFieldCount>& editMembers()
{
    using T = TempDataModel;
    // The order must match EditField. A list that is too short still compiles and leaves null
    // member pointers at its end, which editTexts and editedReading would then follow.
    static const std::array<Member, ReadingForms::editFieldCount> members { &T::loadingTemp, &T::DAT, &T::RAT,
        &T::freshAir, &T::CO2set, &T::CO2actual, &T::O2set, &T::O2actual, &T::CA, &T::CT, &T::errorCode, &T::commodity,
        &T::remark };
    return members;
}

} // namespace

ReadingForms::EditTexts ReadingForms::editTexts(const TempDataModel& row)
{
    EditTexts texts;
    for (int i = 0; i < editFieldCount; ++i)
        texts[size_t(i)] = (row.*editMembers()[size_t(i)]).value_or("");
    return texts;
}

TempDataModel ReadingForms::editedReading(const TempDataModel& row, const EditTexts& texts)
{
    TempDataModel values = row;
    // Numeric texts are rewritten, so "4.5" is stored as "4.50" and "abc" as an empty text. An
    // absent value was shown as empty by editTexts, so saving an untouched form stores an empty
    // text in its place.
    for (int i = 0; i < editFieldCount; ++i)
        values.*editMembers()[size_t(i)] = isNumericEditField(i) ? doubleParse(texts[size_t(i)]) : texts[size_t(i)];
    // In ReadingSave 1 means no alerts and no defrost, so a row without flags becomes an ordinary
    // reading, while a stored 0 survives the edit.
    values.haveInputAlerts = row.haveInputAlerts.value_or(1);
    values.haveDefrostMode = row.haveDefrostMode.value_or(1);
    return values;
}
