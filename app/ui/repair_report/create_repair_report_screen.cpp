/*
 * Builds a page with a format list on top and one repair form below it, and swaps the form when
 * another format is taken. A pick in the list and the stored preference both set `selectedFormat_`
 * and then call `redraw()`, the one place that creates and removes forms. The unit's data stays in
 * members because each newly built form needs it again. The function at the end registers the
 * builders through which the page and the summary screen are opened.
 */
#include "ui/repair_report/create_repair_report_screen.h"

#include "common/catalogues/maersk_excel_drop_down.h"
#include "kit/dialogs/navigator.h"
#include "kit/widgets/common_widget_app_bar.h"
#include "platform/settings/keys/export_format_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/containers/container_form_parts.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include "ui/repair_report/hapag_lloyd_reefer_report_screen.h"
#include "ui/repair_report/maersk_reefer_malfunction_report_screen.h"
#include "ui/repair_report/repair_report_routes.h"
#include "ui/repair_report/repair_report_summary_screen.h"
#include "ui/repair_report/zevaruvu_technical_repair_report_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

CreateRepairReportScreen::CreateRepairReportScreen(std::optional<TempDataModel> reading,
    std::optional<DataInfo> manifest, VoyageModel voyage, std::string /*containerType*/, std::string containerNumber,
    std::string /*text*/, std::string baroti, QWidget* parent)
    : QWidget(parent)
    , reading_(std::move(reading))
    , manifest_(std::move(manifest))
    , voyage_(std::move(voyage))
    , containerNumber_(std::move(containerNumber))
    , baroti_(std::move(baroti))
{
    setObjectName("CreateRepairReportScreen");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new CommonWidgetAppBar("Create Repair Report", false);
    outer->addWidget(bar);
    auto* head = new QVBoxLayout;
    head->setContentsMargins(16, 12, 16, 4);
    formatChoice_ = new QComboBox;
    formatChoice_->setObjectName("formatChoice");
    formatChoice_->setPlaceholderText("Select form format");
    formatChoice_->setMinimumHeight(36);
    for (const std::string& format : MaerskDropDown::createReportList())
        formatChoice_->addItem(QString::fromStdString(format));
    head->addWidget(ContainerFormParts::captioned("Repair Report Format", formatChoice_));
    outer->addLayout(head);
    formArea_ = new QVBoxLayout;
    outer->addLayout(formArea_, 1);
    // `activated` comes only from a pick by the user, so the `setCurrentIndex` in `redraw()` does
    // not lead back into `chooseFormat()`.
    connect(formatChoice_, &QComboBox::activated, this,
        [this](int index) { chooseFormat(formatChoice_->itemText(index)); });
    redraw();
    // Drawn first with the default form; the remembered format replaces it once read.
    QTimer::singleShot(0, this, [this] {
        // The timer is bound to `this` and does not fire once the page is gone. Without a stored
        // format the default form stays.
        if (auto stored = PreferencesStore::instance().getString(PreferenceKeys::selectedRepairReportFormat)) {
            selectedFormat_ = QString::fromStdString(*stored);
            redraw();
        }
    });
}

// Qt also sends the signal when the shown format is picked again, and the form is then built anew
// from the unit's data.
void CreateRepairReportScreen::chooseFormat(const QString& format)
{
    selectedFormat_ = format;
    redraw();
    PreferencesStore::instance().setString(PreferenceKeys::selectedRepairReportFormat, format.toStdString());
}

void CreateRepairReportScreen::redraw()
{
    // `findText` returns -1 for a format the list lacks, and the box then shows its placeholder.
    formatChoice_->setCurrentIndex(formatChoice_->findText(selectedFormat_));
    if (form_) {
        // Deleting the form also drops the replies of its pending loads: they are bound to it.
        formArea_->removeWidget(form_);
        // The old form lives until control returns to the event loop, so it leaves the layout
        // before the new one is added.
        form_->deleteLater();
        form_ = nullptr;
    }
    RepairReportForm* form = nullptr;
    // The texts must match the list entries and the stored preference letter for letter; a format
    // matching none of the three leaves the area empty and `form_` null.
    if (selectedFormat_ == "Hapag Lloyd Reefer Trouble Report")
        form = new HapagLloydReeferReportScreen({ reading_, manifest_, voyage_, containerNumber_, baroti_ });
    else if (selectedFormat_ == "Zevaruvu Technical Assistance")
        form = new ZevaruvuTechnicalRepairReportScreen(
            reading_, manifest_, voyage_.voyageNo.value_or(""), containerNumber_, std::string());
    else if (selectedFormat_ == "Maersk Reefer Malfunction Report")
        form = new MaerskReeferMalfunctionReportScreen({ reading_, manifest_, voyage_, containerNumber_, baroti_ });
    if (form) {
        connect(form, &RepairReportForm::closeRequested, this, &CreateRepairReportScreen::close);
        formArea_->addWidget(form, 1);
    }
    form_ = form;
}

// Hides the non-virtual `QWidget::close()`: a call through a `QWidget*` still closes the widget
// itself and does not go through the navigator.
void CreateRepairReportScreen::close()
{
    Navigator::closePage(this);
}

void installRepairReportRoutes()
{
    // Each opening builds a new page without a parent, so the one who opens it takes over its
    // ownership.
    ContainerScreensRoutes::setRepairReportScreen(
        [](const std::optional<TempDataModel>& reading, const std::optional<DataInfo>& manifestRow,
            const VoyageModel& voyage, const std::string& containerType, const std::string& containerNumber,
            const std::string& text, const std::string& baroti) -> QWidget* {
            return new CreateRepairReportScreen(
                reading, manifestRow, voyage, containerType, containerNumber, text, baroti);
        });
    HomeRoutes::set(HomeTarget::RepairReportSummaryScreen,
        [](const HomeRouteArguments&) -> QWidget* { return new RepairReportSummaryScreen; });
}

#include "moc_create_repair_report_screen.cpp"
