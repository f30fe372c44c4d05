/*
 * Builds the texts a reading form starts with from up to three sources: the stored reading, the
 * manifest row and the stowage row. initialFormTexts copies the stored reading first, then applies
 * the manifest or, without one, the stowage row. Both prefill steps leave a stored reading's
 * values alone, except for the fresh air text, which the manifest may supply.
 */
#include "logic/containers/reading_form_texts.h"

#include "logic/containers/reading_numbers.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"

namespace {

std::string textOf(const std::optional<std::string>& value)
{
    return value.value_or(std::string());
}

bool isEmpty(const std::optional<std::string>& value)
{
    return !value || value->empty();
}

} // namespace

const char* readingFieldCaption(ReadingField field)
{
    // Indexed by the enumerator's value, so the captions must stay in the order of ReadingField.
    static constexpr std::array<const char*, readingFieldCount> captions { "Set Temp.", "Loading Temp.", "Fresh Air",
        "Delivery air temp", "Return air temp", "CO2(set)", "CO2(actual)", "O2(set)", "O2(actual)", "CA", "CT",
        "Err/Alarm code", "Commodity", "Remark" };
    return captions[static_cast<size_t>(field)];
}

bool isNumericReadingField(ReadingField field)
{
    switch (field) {
    case ReadingField::setTemp:
    case ReadingField::loadingTemp:
    case ReadingField::deliveryAirTemp:
    case ReadingField::returnAirTemp:
    case ReadingField::co2Set:
    case ReadingField::co2Actual:
    case ReadingField::o2Set:
    case ReadingField::o2Actual:
        return true;
    // A field added to the enum counts as text until it is listed above.
    default:
        return false;
    }
}

void fillFromStoredReading(ReadingFormTexts& form, const TempDataModel& stored, const DataInfo& container)
{
    using F = ReadingField;
    form[F::setTemp] = textOf(stored.setTemp);
    form[F::loadingTemp] = textOf(stored.loadingTemp);
    form[F::commodity] = textOf(stored.commodity);
    form[F::deliveryAirTemp] = textOf(stored.DAT);
    form[F::returnAirTemp] = textOf(stored.RAT);
    // Only an absent value falls back to the container's ventCbm; a stored empty text stays empty
    // here, though a manifest value may still replace it.
    form[F::freshAir] = stored.freshAir ? *stored.freshAir : textOf(container.ventCbm);
    form[F::co2Set] = doubleParse(textOf(stored.CO2set));
    form[F::co2Actual] = doubleParse(textOf(stored.CO2actual));
    form[F::o2Set] = doubleParse(textOf(stored.O2set));
    form[F::o2Actual] = doubleParse(textOf(stored.O2actual));
    form[F::ca] = textOf(stored.CA);
    form[F::ct] = textOf(stored.CT);
    form[F::errorCode] = textOf(stored.errorCode);
    form[F::remark] = textOf(stored.remark);
    // A stored 0 means defrost is on; an absent value leaves it off.
    form.defrost = stored.haveDefrostMode && *stored.haveDefrostMode == 0;
}

void applyManifestPrefill(ReadingFormTexts& form, const DataInfo& manifest, const std::optional<TempDataModel>& stored)
{
    using F = ReadingField;
    if (!stored) {
        form[F::co2Set] = doubleParse(textOf(manifest.c02));
        form[F::o2Set] = doubleParse(textOf(manifest.o2));
        form[F::setTemp] = textOf(manifest.temp);
        form[F::freshAir] = textOf(manifest.ventCbm);
        form[F::commodity] = textOf(manifest.nameOfCargo);
        form[F::ca] = textOf(manifest.CA);
    }
    // With a stored reading whose fresh air is absent or empty, the manifest's value replaces the
    // container's one set by fillFromStoredReading.
    if ((!stored || isEmpty(stored->freshAir)) && manifest.ventCbm)
        form[F::freshAir] = *manifest.ventCbm;
}

void applyStowagePrefill(ReadingFormTexts& form, const DataInfo& container, const std::optional<TempDataModel>& stored)
{
    if (stored)
        return;
    form[ReadingField::commodity] = textOf(container.nameOfCargo);
    form[ReadingField::setTemp] = textOf(container.temp);
}

ReadingFormTexts initialFormTexts(
    const DataInfo& container, const std::optional<DataInfo>& manifest, const std::optional<TempDataModel>& stored)
{
    ReadingFormTexts form;
    // This has to run before the prefill: run last, it would put the container's ventCbm or an
    // empty text back over the manifest's fresh air.
    if (stored)
        fillFromStoredReading(form, *stored, container);
    if (manifest)
        applyManifestPrefill(form, *manifest, stored);
    else
        applyStowagePrefill(form, container, stored);
    return form;
}

bool needsLoadingTempLookup(const std::optional<TempDataModel>& stored)
{
    // An empty stored text counts as missing, just like an absent one.
    return !stored || isEmpty(stored->loadingTemp);
}
