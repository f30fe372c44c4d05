/*
 * Handles the actions of the container page: a handler checks what it needs, then opens a form, a
 * dialog or another page. Work on the stored rows is asynchronous, and its continuations are bound
 * to life_, so they do not run against a screen that has gone. Moving or deleting the container
 * holds the busy state during the write and releases it on success and on failure alike. Both then
 * replace the whole page stack, so no page below is left showing the old row, while additional
 * information returns here and reloads the reading in place.
 */
#include "ui/containers/container_info_screen.h"

#include "common/helpers/common_data.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/modal_dialog.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/filtering_text_input_formatter.h"
#include "logic/containers/reading_save.h"
#include "logic/plan/container_placement.h"
#include "platform/core/trimmed_text.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/containers/additional_info_screen.h"
#include "ui/containers/container_form_parts.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/containers/update_container_screen.h"
#include "ui/containers/view_history_screen.h"
#include "ui/display_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

void ContainerInfoScreen::enterTempData()
{
    // The voyage is tested before the report, so when both are absent the user is told about the
    // voyage.
    if (!voyage_) {
        CommonWidget::commonToast(ReadingSave::noVoyageMessage);
        return;
    }
    if (reportHeader_.empty() || reportClosed_) {
        CommonWidget::commonToast(ReadingSave::noReportMessage);
        return;
    }
    // Set before reportForm() and redraw(), so that both run with the form already counted as
    // open.
    formOpen_ = true;
    reportForm();
    redraw();
}

void ContainerInfoScreen::openUpdateContainer()
{
    // voyage_ is handed over as it stands and may be empty; unlike the repair report and
    // additional information, this page is opened without requiring a voyage.
    Navigator::of(this)->push(new UpdateContainerScreen(container_, voyage_));
}

void ContainerInfoScreen::openHistory()
{
    Navigator::of(this)->push(new ViewHistoryScreen(QString::fromStdString(container_.containerNumber.value_or(""))));
}

// Applies a new position in stages: the typed text is checked, the stored rows are read to see
// whether the position is occupied, and only then is a changed copy of the container written.
// Refused text or a failed write leaves the dialog open for another try, while an occupied
// position closes it and shows a separate message.
void ContainerInfoScreen::moveContainerPopup()
{
    auto* dialog = new ModalDialog(this, false);
    dialog->setObjectName("moveContainerDialog");
    dialog->setWindowTitle("Enter New Position");
    CommonWidget::applyContainerSize(dialog);
    dialog->resize(380, dialog->height());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 16, 12);
    auto* heading = new QLabel("Enter New Position");
    heading->setObjectName("dialogTitle");
    layout->addWidget(heading);
    CustomTextFormField::Options options;
    options.maxLength = ContainerFormParts::positionLength;
    options.keyboardType = CustomTextFormField::KeyboardType::signedDecimal;
    options.inputFormatters = { FilteringTextInputFormatter::signedDecimal() };
    auto* field = new CustomTextFormField(true, options);
    field->setObjectName("newPosition");
    field->setText(QString());
    layout->addWidget(ContainerFormParts::captioned("Enter Bay Row Tier", field));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* no = new QPushButton("No");
    auto* move = new QPushButton("Move");
    no->setProperty("buttonStyle", "text");
    move->setProperty("buttonStyle", "text");
    row->addWidget(no);
    row->addWidget(move);
    layout->addLayout(row);
    connect(no, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    // The dialog is the connection's context object, so Qt drops this handler when the dialog is
    // destroyed and the captured pointers are not used after that.
    connect(move, &QPushButton::clicked, dialog, [this, dialog, field] {
        const std::string text = field->text().toStdString();
        // Empty text has its own message and is caught first; other text goes to positionRefusal,
        // which yields a message to refuse it and nothing to accept it.
        if (text.empty()) {
            CommonWidget::commonToast(ContainerPlacement::enterBarotiMessage);
            return;
        }
        field->editor()->clearFocus();
        if (const auto refusal = ContainerPlacement::positionRefusal(text)) {
            CommonWidget::commonToast(QString::fromStdString(*refusal));
            return;
        }
        // The dialog closes with the screen, and may close before it.
        QPointer<ModalDialog> open(dialog);
        SqlHelperVoyage::getBaplieContainerTable()
            .then(life_.context(), life_([this, open, text](const std::shared_ptr<std::vector<DataInfo>>& rows) {
                // Closing the dialog while the rows are loading abandons the move: the pointer is
                // null by now and nothing is written.
                if (!open)
                    return;
                if (ContainerPlacement::positionTaken(*rows, text)) {
                    // The entry dialog is finished first, so the message does not open on top of
                    // it.
                    open->finish();
                    barotiAlreadyExitsPopup();
                    return;
                }
                setBusy(true);
                // The change is made on a copy, so container_ keeps its old position if the write
                // fails.
                DataInfo moved = container_;
                moved.baroti = trimmedText(text);
                SqlHelperVoyage::updateBaplieContainerTable(moved)
                    .then(life_.context(), life_([this, open](int) {
                        // The dialog may have closed during the write, hence the second test. The
                        // position is stored by this point, so the rest runs either way.
                        if (open)
                            open->finish();
                        setBusy(false);
                        CommonWidget::commonToast("Baroti updated successfully");
                        // skipStartChecks is false after a move, whereas the delete path passes
                        // true.
                        Navigator::of(this)->replaceAll(ContainerScreensRoutes::homeScreen(false, false));
                    }))
                    .onFailed(life_.context(), life_([this](const std::exception& error) {
                        setBusy(false);
                        CommonWidget::commonToast(failureText(error));
                    }));
            }))
            .onFailed(life_.context(), life_([open](const std::exception& error) {
                // A failed lookup is reported only while the dialog is open; once it is closed the
                // move has been abandoned and there is nothing to tell.
                if (open)
                    CommonWidget::commonToast(failureText(error));
            }));
    });
    dialog->showModal();
}

void ContainerInfoScreen::barotiAlreadyExitsPopup()
{
    ContainerFormParts::messageDialog(
        this, "barotiExistsDialog", "Exits", { "Bay Row Tier already exists" }, { { "OK", true } });
}

void ContainerInfoScreen::deleteContainerPopup()
{
    ContainerFormParts::messageDialog(this, "deleteContainerDialog", "Delete Container",
        { "Are you sure you want to delete container?" }, { { "No", false }, { "Yes", true } })
        .then(life_.context(), life_([this](QVariant yes) {
            // "Yes" carries true and "No" carries false. An empty QVariant also converts to false,
            // so an answer without a value deletes nothing.
            if (!yes.toBool())
                return;
            setBusy(true);
            SqlHelperVoyage::deleteBaplieContainerIdVise(container_.id)
                .then(life_.context(), life_([this](int) {
                    setBusy(false);
                    Navigator::of(this)->replaceAll(ContainerScreensRoutes::homeScreen(true, false));
                }))
                .onFailed(life_.context(), life_([this](const std::exception& error) {
                    setBusy(false);
                    CommonWidget::commonToast(failureText(error));
                }));
        }));
}

void ContainerInfoScreen::openRepairReport()
{
    if (!voyage_) {
        CommonWidget::commonToast("To create repair report, first create new voyage");
        return;
    }
    // The route takes a voyage rather than an optional one, so *voyage_ relies on the check above.
    // A missing type, number or position goes over as an empty string.
    Navigator::of(this)->push(ContainerScreensRoutes::repairReportScreen(storedReading_, manifestRow_, *voyage_,
        container_.containerType.value_or(""), container_.containerNumber.value_or(""), std::string(),
        container_.baroti.value_or("")));
}

void ContainerInfoScreen::openAdditionalInfo()
{
    if (!voyage_) {
        CommonWidget::commonToast("To add loading information, first create new voyage");
        return;
    }
    // Copied so that the query made after the page closes uses the voyage the page was opened
    // with, whatever voyage_ holds by then.
    const std::optional<int64_t> voyageId = voyage_->id;
    Navigator::of(this)
        ->push(new AdditionalInfoScreen(container_, reportTime_, reportDate_, voyageId))
        .then(life_.context(), life_([this, voyageId](QVariant answer) {
            // A true answer from the page is what triggers the reload; otherwise the reading held
            // here stays as it is.
            if (!answer.toBool())
                return;
            SqlHelperVoyage::getTempReportDataContainerVise(
                container_.containerNumber, reportDate_, reportTime_, voyageId)
                .then(life_.context(), life_([this](std::vector<TempDataModel> rows) {
                    // When several rows match, the first is used; when none does, the previous
                    // reading is kept. The redraw follows in both cases.
                    if (!rows.empty())
                        storedReading_ = rows.front();
                    redraw();
                }))
                .onFailed(life_.context(),
                    life_([](const std::exception& error) { CommonWidget::commonToast(failureText(error)); }));
        }));
}

// Adds the container's number to the highlighted list, or takes it out if it is there. With A and
// B in the list, a call for B leaves A alone, and the next call appends B again.
void ContainerInfoScreen::toggleHighlight()
{
    const std::string number = container_.containerNumber.value_or("");
    std::vector<std::string> list = highlighted_;
    if (auto at = std::find(list.begin(), list.end(), number); at != list.end())
        list.erase(at);
    else
        list.push_back(number);
    PreferencesStore& preferences = PreferencesStore::instance();
    preferences.setStringList(PreferenceKeys::highlightContainerList, list);
    // Read back from the store rather than assigned from the local list, so highlighted_ matches
    // what the store returns; an absent entry becomes an empty list.
    highlighted_
        = preferences.getStringList(PreferenceKeys::highlightContainerList).value_or(std::vector<std::string> {});
    redraw();
}

void ContainerInfoScreen::openAlarmCodeSearch()
{
    CommonData::removeAlarmCodes();
    // formField may give null, in which case the search opens with an empty code.
    const QString code = formField(ReadingField::errorCode) ? formField(ReadingField::errorCode)->text() : QString();
    Navigator::of(this)->push(ContainerScreensRoutes::alarmCodeSearchScreen(code));
}
