/*
 * Collects the date, time and two temperatures of a new report and stores them in the settings as
 * the open report. The constructor creates the fields under their label texts, and save() finds
 * them again by the same texts, so a label must be changed in both places. Saving validates first,
 * then checks that the settings can be saved, then writes and closes; a refusal or an exception
 * leaves the form open with its contents.
 */
#include "ui/containers/create_new_temp_report.h"

#include "kit/dialogs/date_time_picker.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/filtering_text_input_formatter.h"
#include "logic/containers/reading_forms.h"
#include "logic/containers/reading_numbers.h"
#include "logic/containers/reading_save.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/preferences_store.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CreateNewTempReport::CreateNewTempReport(QWidget* parent)
    : FormScreenBase("CreateNewTempReport", "New Temp Report Form", parent)
{
    auto* note = new QLabel("* If multiple users are checking temperatures, all users must enter same date and time, "
                            "to consolidate in the same report");
    note->setObjectName("reportNote");
    note->setWordWrap(true);
    note->setStyleSheet(FontConstStyle::valueStyle(note).styleSheet());
    column_->addWidget(note);
    addTapField("Report Date", [this](CommonWidgetTextField* field) { selectDate(field); });
    addTapField("Report Time", [this](CommonWidgetTextField* field) { selectTime(field); });
    CommonWidgetTextField::Options temperature;
    // One options object serves both temperature fields, so they accept the same characters, a
    // minus sign included.
    temperature.inputFormatters = { FilteringTextInputFormatter::signedDecimal() };
    addField("Ambient Temp.", temperature);
    addField("Sea Water Temp.", temperature);
    connect(addFootButton("Update"), &QPushButton::clicked, this, &CreateNewTempReport::save);
}

void CreateNewTempReport::selectDate(CommonWidgetTextField* target)
{
    DateTimePicker::instance().pickFormDate(this).then(life_.context(), life_([target](std::optional<QDate> date) {
        // A cancelled picker gives no date and the field keeps its text. Month and day are padded
        // to two digits, so the 5th of March ends in 03-05.
        if (date)
            target->setText(date->toString("yyyy-MM-dd"));
    }));
}

void CreateNewTempReport::selectTime(CommonWidgetTextField* target)
{
    // The callback holds the field as a bare pointer. It is bound to life_, which stops it when
    // the form goes and takes its fields with it.
    DateTimePicker::instance().pickFormTime(this).then(life_.context(), life_([target](std::optional<QTime> time) {
        if (time)
            target->setText(QString::fromStdString(pickerTimeText(time->hour(), time->minute())));
    }));
}

void CreateNewTempReport::save()
{
    if (isBusy())
        return;
    startAttempt();
    const auto header = ReadingForms::newReportData(field("Report Date")->text().toStdString(),
        field("Report Time")->text().toStdString(), field("Ambient Temp.")->text().toStdString(),
        field("Sea Water Temp.")->text().toStdString(), ReadingSave::creationStamp());
    // newReportData returns either a refusal text or the list of strings to store. Returning here
    // on a text is what makes the later std::get of the list valid.
    if (const auto* refusal = std::get_if<std::string>(&header)) {
        tellAttempt(QString::fromStdString(*refusal));
        return;
    }
    // The open report lives in the settings alone: one they cannot keep would show as current until the
    // next run drops it, with the readings taken under it.
    if (refusedWhileSettingsCannotBeSaved("report"))
        return;
    setBusy(true);
    // These writes are synchronous, so an exception is caught here rather than in a continuation.
    // The busy state is released on both ways out.
    try {
        PreferencesStore& preferences = PreferencesStore::instance();
        preferences.setBool(PreferenceKeys::createNewTemp, true);
        preferences.setStringList(PreferenceKeys::newReportData, std::get<std::vector<std::string>>(header));
    } catch (const std::exception& error) {
        setBusy(false);
        tellAttempt(QString::fromUtf8(error.what()));
        return;
    }
    setBusy(false);
    closeForm();
}

#include "moc_create_new_temp_report.cpp"
