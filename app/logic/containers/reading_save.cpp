/*
 * Decides whether a container reading can be saved, builds its row and passes it to the store. The
 * insert and the update share writeFormValues, so the form is read the same way for both;
 * container, voyage and report header values are set only on insert. write calls neither refusal
 * nor invalidMessages, so its caller has to run them beforehand.
 */
#include "logic/containers/reading_save.h"

#include "common/store/sql_helper_voyage.h"
#include "logic/containers/reading_numbers.h"
#include "models/data_info.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"

#include <array>
#include <utility>

namespace {

using F = ReadingField;

std::optional<std::string> twoDecimals(const ReadingFormTexts& form, F field)
{
    return doubleParse(form[field]);
}

std::string remarkOf(const ReadingFormTexts& form)
{
    // In defrost mode the fixed remark replaces whatever was typed, and the typed text is not
    // stored.
    return form.defrost ? ReadingSave::defrostRemark : form[F::remark];
}

// The values both the insert and the update take from the form.
void writeFormValues(TempDataModel& row, const ReadingFormTexts& form, bool withAlerts)
{
    // These eight go through doubleParse: "-18" is stored as "-18.00", and a text that is no
    // number as empty. The texts further down are stored exactly as typed.
    row.setTemp = twoDecimals(form, F::setTemp);
    row.loadingTemp = twoDecimals(form, F::loadingTemp);
    row.DAT = twoDecimals(form, F::deliveryAirTemp);
    row.RAT = twoDecimals(form, F::returnAirTemp);
    row.CO2set = twoDecimals(form, F::co2Set);
    row.CO2actual = twoDecimals(form, F::co2Actual);
    row.O2set = twoDecimals(form, F::o2Set);
    row.O2actual = twoDecimals(form, F::o2Actual);
    row.freshAir = form[F::freshAir];
    row.CA = form[F::ca];
    row.CT = form[F::ct];
    row.errorCode = form[F::errorCode];
    row.commodity = form[F::commodity];
    row.remark = remarkOf(form);
    // Both flags are inverted: 0 means the reading has alerts or is in defrost, 1 means it does
    // not.
    row.haveInputAlerts = withAlerts ? 0 : 1;
    row.haveDefrostMode = form.defrost ? 0 : 1;
}

} // namespace

std::optional<std::string> ReadingSave::refusal(bool voyageFlag, bool reportFlag, bool reportClosed,
    const std::optional<VoyageModel>& voyage, const std::vector<std::string>& reportHeader)
{
    if (!voyageFlag)
        return noVoyageMessage;
    if (!reportFlag || reportClosed)
        return noReportMessage;
    // The flags can be set while the data behind them is absent. Four header items are required
    // because newReading reads indexes 0 to 3.
    if (!voyage || reportHeader.size() < 4)
        return incompleteMessage;
    return std::nullopt;
}

std::vector<std::string> ReadingSave::invalidMessages(const ReadingFormTexts& form)
{
    // These are the same eight fields that writeFormValues passes through doubleParse. A numeric
    // field added there but not here would lose a bad entry without any message.
    static constexpr std::array<std::pair<const char*, F>, 8> checked { {
        { "Set temp: ", F::setTemp },
        { "Loading temp: ", F::loadingTemp },
        { "DAT: ", F::deliveryAirTemp },
        { "RAT: ", F::returnAirTemp },
        { "CO2(set): ", F::co2Set },
        { "CO2(actual): ", F::co2Actual },
        { "O2(set): ", F::o2Set },
        { "O2(actual): ", F::o2Actual },
    } };
    std::vector<std::string> messages;
    for (const auto& [caption, field] : checked)
        if (!isValidTempFormat(form[field]))
            messages.push_back(caption + form[field]);
    return messages;
}

TempDataModel ReadingSave::newReading(const DataInfo& container, const VoyageModel& voyage,
    const std::vector<std::string>& reportHeader, const ReadingFormTexts& form, bool withAlerts,
    const std::string& stamp)
{
    TempDataModel row;
    row.containerNo = container.containerNumber;
    row.voyageId = voyage.id;
    // at() throws on a header that is too short, so callers check for four items first, as write
    // does.
    row.reportDate = reportHeader.at(0);
    row.reportTime = reportHeader.at(1);
    row.stowagePosition = container.baroti;
    row.POL = container.portOfOrigin;
    row.POD = container.portOfDestination;
    writeFormValues(row, form, withAlerts);
    row.AmbientTemp = reportHeader.at(2);
    row.SeaWaterTemp = reportHeader.at(3);
    // The fifth item is optional; a header of four gives an empty creation date.
    row.createdReportDate = reportHeader.size() >= 5 ? reportHeader[4] : std::string();
    row.createdTempReportDate = stamp;
    row.userName = std::string();
    row.userEmail = std::string();
    return row;
}

TempDataModel ReadingSave::updatedValues(const TempDataModel& stored, const ReadingFormTexts& form, bool withAlerts)
{
    // Starting from the stored row keeps what the form does not carry, such as its id, voyage,
    // report date and ambient temperature.
    TempDataModel row = stored;
    writeFormValues(row, form, withAlerts);
    return row;
}

QFuture<bool> ReadingSave::write(const std::optional<TempDataModel>& stored, const DataInfo& container,
    const std::optional<VoyageModel>& voyage, const std::vector<std::string>& reportHeader,
    const ReadingFormTexts& form, bool withAlerts)
{
    // An update needs neither voyage nor header, so it comes before their check. The number the
    // store answers with is ignored: false says only that the update path was taken.
    if (stored)
        return SqlHelperVoyage::updateRawOfReport(stored->idReport, updatedValues(*stored, form, withAlerts))
            .then([](int) { return false; });
    // The refusal travels as a failed future, so the caller meets it in the same place as a
    // failure of the store.
    if (!voyage || reportHeader.size() < 4)
        return QtFuture::makeExceptionalFuture<bool>(std::make_exception_ptr(std::runtime_error(incompleteMessage)));
    // The stamp is taken at the moment of the insert; later updates leave it unchanged.
    return SqlHelperVoyage::createTempReport(
        newReading(container, *voyage, reportHeader, form, withAlerts, creationStamp()))
        .then([](int64_t) { return true; });
}

std::string ReadingSave::creationStamp()
{
    static const DatePattern pattern = DatePattern::stamp("dd-MM-yyyy hh:mm:ss");
    return pattern.format(Clock::instance().now());
}
