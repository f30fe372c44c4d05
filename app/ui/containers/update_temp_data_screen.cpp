/*
 * Shows one stored reading as a column of text fields and writes the edited values back to its
 * row. Captions and texts are paired by index, both when the fields are filled and when they are
 * read on save. A successful write closes the form with a result, while a failed one only lifts
 * the busy layer and leaves the texts for another try.
 */
#include "ui/containers/update_temp_data_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/common_widget.h"

#include <QPushButton>

UpdateTempDataScreen::UpdateTempDataScreen(TempDataModel reading, QWidget* parent)
    : FormScreenBase("UpdateTempDataScreen", "Create Report Form", parent)
    , reading_(std::move(reading))
{
    const ReadingForms::EditTexts texts = ReadingForms::editTexts(reading_);
    for (int i = 0; i < ReadingForms::editFieldCount; ++i)
        addField(ReadingForms::editCaptions()[size_t(i)])->setText(QString::fromStdString(texts[size_t(i)]));
    connect(addFootButton("Update"), &QPushButton::clicked, this, &UpdateTempDataScreen::save);
}

void UpdateTempDataScreen::save()
{
    if (isBusy())
        return;
    ReadingForms::EditTexts texts;
    for (int i = 0; i < ReadingForms::editFieldCount; ++i)
        texts[size_t(i)] = field(ReadingForms::editCaptions()[size_t(i)])->text().toStdString();
    const TempDataModel values = ReadingForms::editedReading(reading_, texts);
    // These two are kept in the form's own reading before the write, so a save repeated after a
    // failure starts from them.
    reading_.haveInputAlerts = values.haveInputAlerts;
    reading_.haveDefrostMode = values.haveDefrostMode;
    setBusy(true);
    SqlHelperVoyage::updateRawOfReport(reading_.idReport, values)
        .then(life_.context(), life_([this](int) {
            setBusy(false);
            CommonWidget::commonToast("Temp data updated successfully");
            // True tells the report list to close its row options too.
            closeForm(true);
        }))
        .onFailed(life_.context(), life_([this](const std::exception&) { setBusy(false); }));
}

#include "moc_update_temp_data_screen.cpp"
