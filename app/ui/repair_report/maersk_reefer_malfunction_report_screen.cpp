#include "ui/repair_report/maersk_reefer_malfunction_report_screen.h"

#include "common/common_widget.h"
#include "common/common_widget_text_field.h"
#include "common/maersk_excel_drop_down.h"
#include "common/sql_helper_voyage.h"
#include "logic/hapag_lloyd_report_rules.h"
#include "logic/maersk_malfunction_report_rules.h"
#include "logic/maersk_malfunction_workbook.h"
#include "models/part_data_list_model.h"
#include "platform/background_task.h"
#include "platform/clock.h"
#include "platform/date_patterns.h"
#include "platform/date_time_picker.h"
#include "platform/link_settings.h"
#include "platform/loading_overlay.h"
#include "platform/toast.h"
#include "ui/container_form_parts.h"
#include "ui/download_file_dialog.h"
#include "ui/repair_report/repair_form_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

namespace {

using Report = MaerskReeferMalfunctionReportModel;
using Field = MaerskReeferMalfunctionReportScreen::Field;

struct TableRow {
    QString label;
    Field before;
    Field after;
};

} // namespace

MaerskReeferMalfunctionReportScreen::MaerskReeferMalfunctionReportScreen(std::optional<TempDataModel> reading,
    std::optional<DataInfo> manifest, VoyageModel voyage, std::string containerNumber,
    std::optional<std::string> stowagePosition, QWidget* parent)
    : QWidget(parent)
    , reading_(std::move(reading))
    , manifest_(std::move(manifest))
    , voyage_(std::move(voyage))
    , containerNumber_(std::move(containerNumber))
    , stowagePosition_(std::move(stowagePosition))
{
    setObjectName("MaerskReeferMalfunctionReportScreen");
    build();
    getData();
}

void MaerskReeferMalfunctionReportScreen::build()
{
    RepairFormParts parts(this);
    QVBoxLayout* column = parts.column();

    auto text = [&](Field column, const QString& label) { return put(column, parts.textField(label)); };
    auto lines = [&](Field column, const QString& label) {
        CommonWidgetTextField::Options options;
        options.maxLines = 5;
        return put(column, parts.textField(label, std::move(options)));
    };
    auto date = [&](Field column, const QString& label) {
        CommonWidgetTextField* field = parts.tapField(label, [this](CommonWidgetTextField* target) {
            DateTimePicker::instance().pickFormDate(this).then(this, [target](std::optional<QDate> picked) {
                if (picked)
                    target->setText(picked->toString("dd/MM/yyyy"));
            });
        });
        return put(column, field);
    };
    auto option = [&](Field column, const QString& label, const std::vector<std::string>& options) {
        QComboBox* box = parts.choice(label, "Select");
        for (const std::string& entry : options)
            box->addItem(QString::fromStdString(entry));
        box->setCurrentIndex(-1);
        choices_.emplace_back(column, box);
        return std::pair { box, parts.captioned(label, box) };
    };
    auto table = [&](const QString& head, const std::vector<TableRow>& rows) {
        QGridLayout* grid = parts.grid({ head, "Before Repair", "After Repair" });
        int r = 1;
        for (const TableRow& row : rows) {
            grid->addWidget(parts.rowLabel(row.label), r, 0);
            grid->addWidget(put(row.before, parts.bareField(head + " " + row.label + " before")), r, 1);
            grid->addWidget(put(row.after, parts.bareField(head + " " + row.label + " after")), r, 2);
            ++r;
        }
    };
    const auto& operators = MaerskDropDown::vesselOperatorList();
    const auto& ports = MaerskDropDown::loadPortList();

    parts.pair(text(&Report::imoNo, "IMO NO*"), date(&Report::date, "Date*"));
    parts.heading("Vessel information");
    parts.pair(text(&Report::vesselCode, "Vessel Code*"), text(&Report::vesselName, "Vessel Name*"));
    column->addWidget(option(&Report::vesselOperator, "Vessel operator*", operators).second);
    parts.pair(option(&Report::loadPort, "Load Port*", ports).second, date(&Report::loadDate, "Load Date*"));
    parts.pair(option(&Report::dischargePort, "Discharge Port*", ports).second,
        date(&Report::dischargeDate, "Discharge Date*"));
    parts.pair(option(&Report::nextEta, "Next ETA*", ports).second, date(&Report::nextPort, "Next Port*"));
    auto [status, statusBox]
        = option(&Report::unitRepairStatus, "Unit Repair Status*", MaerskDropDown::unitRepairStatusList());
    statusChoice_ = status;
    column->addWidget(statusBox);
    connect(statusChoice_, &QComboBox::activated, this,
        [this](int) { chooseStatus(statusChoice_->currentText().toStdString()); });

    parts.heading("MalFunction Description");
    parts.pair(put(&Report::unitNumber, parts.fixedField("Unit number*")),
        text(&Report::unitModelNumber, "Unit Model Number*"));
    parts.row({ text(&Report::setPoint, "Set Point*"), text(&Report::humiditySet, "Humidity Set*"),
        text(&Report::ventSet, "Vent Set*"), text(&Report::ambient, "Ambient*") });
    auto [unitOperator, unitOperatorBox] = option(&Report::unitOperator, "Unit Operator*", operators);
    unitOperator_ = unitOperator;
    parts.pair(option(&Report::unitOem, "Unit OEM*", MaerskDropDown::unitOEMList()).second, unitOperatorBox);
    parts.pair(option(&Report::reeferType, "Reefer Type*", MaerskDropDown::reeferTypeList()).second,
        text(&Report::malfunctionDuration, "Malfunction Duration*"));
    parts.pair(text(&Report::commodity, "Commodity*"), text(&Report::stowage, "Stowage*"));
    column->addWidget(option(&Report::errorDesc, "Error Description*", MaerskDropDown::errorDescList()).second);

    parts.heading("MalFunction Description");
    table("Temperature °C",
        { { "Supply Air*", &Report::supplyAirBefore, &Report::supplyAirAfter },
            { "Return Air*", &Report::returnAirBefore, &Report::returnAirAfter },
            { "Evap*", &Report::evapBefore, &Report::evapAfter } });
    table("Pressure bar",
        { { "Suction*", &Report::suctionBefore, &Report::suctionAfter },
            { "Discharge*", &Report::dischargeBefore, &Report::dischargeAfter },
            { "Humidity", &Report::humidityBefore, &Report::humidityAfter } });
    parts.heading("For Special Reefers");
    table("Temperature °C",
        { { "USDA 1", &Report::usda1Before, &Report::usda1After },
            { "USDA 2", &Report::usda2Before, &Report::usda2After },
            { "USDA 3", &Report::usda3Before, &Report::usda3After } });
    table("R23(B)",
        { { "suction", &Report::rSuctionBefore, &Report::rSuctionAfter },
            { "Discharge", &Report::rDischargeBefore, &Report::rDischargeAfter } });
    table("SAT(%)",
        { { "O2", &Report::o2SetBefore, &Report::o2SetAfter },
            { "CO2", &Report::co2SetBefore, &Report::co2SetAfter } });
    table("ACT(%)",
        { { "O2", &Report::o2ActBefore, &Report::o2ActAfter },
            { "CO2", &Report::co2ActBefore, &Report::co2ActAfter } });
    column->addWidget(lines(&Report::descBefore, "Vessel Observation"));
    column->addWidget(lines(&Report::descAfter, "Action Taken By Vessel Team"));

    parts.heading("Cannibalization");
    parts.row({ text(&Report::cUnitNum, "Unit number"), text(&Report::cPartNumber, "Part number"),
        text(&Report::cQuantity, "Quantity") });
    auto [cannibalization, cannibalizationBox] = option(&Report::cUnitOperator, "Unit Operator", operators);
    cannibalizationOperator_ = cannibalization;
    parts.pair(cannibalizationBox, text(&Report::cPartDesc, "Part Description"));
    // One value shown in two places: choosing in either sets both.
    for (auto [from, to] : { std::pair { unitOperator_, cannibalizationOperator_ },
             std::pair { cannibalizationOperator_, unitOperator_ } })
        connect(from, &QComboBox::activated, this, [to](int index) { to->setCurrentIndex(index); });

    parts.heading("Spare Parts Details");
    column->addWidget(parts.caption("Parts used"));
    partPicker_ = parts.choice("partPicker", "Select");
    for (const PartData& entry : MaerskDropDown::partDataList())
        partPicker_->addItem(QString::fromStdString(entry.partName.value_or("")));
    partPicker_->setCurrentIndex(-1);
    partPicker_->hide();
    column->addWidget(parts.addRow("Part Details", [this] { partPicker_->show(); }));
    column->addWidget(partPicker_);
    connect(partPicker_, &QComboBox::activated, this, [this](int index) {
        lines_.push_back(hapag_report::lineFromCatalogue(MaerskDropDown::partDataList().at(index)));
        partPicker_->setCurrentIndex(-1);
        partPicker_->hide();
        redrawParts();
    });
    partsColumn_ = new QVBoxLayout;
    partsColumn_->setSpacing(6);
    column->addLayout(partsColumn_);
    parts.pair(text(&Report::masterName, "Master's Name"), text(&Report::electricianName, "Electrician's Name"));

    saveButton_ = parts.footButton("Save & export to excel");
    saveButton_->setEnabled(false); // until the opening load has ended
    connect(saveButton_, &QPushButton::clicked, this, &MaerskReeferMalfunctionReportScreen::save);
    redrawParts();
}

void MaerskReeferMalfunctionReportScreen::getData()
{
    // One continuation bound to the form: a form discarded before the answer never sees it.
    SqlHelperVoyage::getMaerskReeferRepairReportDataContainerVise(containerNumber_)
        .then(this, [this](QFuture<std::vector<MaerskReeferMalfunctionReportModel>> answer) {
            try {
                const std::vector<MaerskReeferMalfunctionReportModel> rows = answer.result();
                if (!rows.empty()) {
                    const MaerskReeferMalfunctionReportModel& stored = rows.front();
                    reportId_ = stored.maerskReeferReportId;
                    try {
                        lines_ = PartDataListModel::fromText(stored.partData.value_or("")).partList;
                    } catch (const std::exception&) {
                        lines_.clear(); // absent or unreadable: the report has no part lines to show
                    }
                    showEntries(stored);
                    RepairFormParts::setLabel(saveButton_, "Update & export to excel");
                } else {
                    showEntries(
                        maersk_report::prefill(reading_, manifest_, voyage_, containerNumber_, stowagePosition_));
                }
            } catch (const std::exception& error) {
                Toast::show(QString("The stored report could not be read: %1").arg(error.what()));
            }
            loaded_ = true;
            saveButton_->setEnabled(true);
            redrawParts();
            emit loadFinished();
        });
}

void MaerskReeferMalfunctionReportScreen::showEntries(const MaerskReeferMalfunctionReportModel& report)
{
    for (const auto& [column, widget] : fields_)
        widget->setText(ContainerFormParts::text(report.*column));
    for (const auto& [column, box] : choices_)
        if (column != &Report::cUnitOperator)
            RepairFormParts::showChoice(box, report.*column);
    RepairFormParts::showChoice(cannibalizationOperator_, report.unitOperator);
    if (report.unitRepairStatus)
        chooseStatus(report.unitRepairStatus);
}

void MaerskReeferMalfunctionReportScreen::chooseStatus(const std::optional<std::string>& status)
{
    statusColor_ = status ? std::optional(maersk_report::statusColor(*status)) : std::nullopt;
    RepairFormParts::fillChoice(
        statusChoice_, statusColor_ ? std::optional(QColor::fromRgba(*statusColor_)) : std::nullopt);
}

void MaerskReeferMalfunctionReportScreen::redrawParts()
{
    RepairFormParts::clear(partsColumn_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        RepairFormParts::PartCard card = RepairFormParts::partCard(this, static_cast<int>(i) + 1, lines_[i], true,
            MaerskDropDown::quantityList(), MaerskDropDown::vesselOperatorList());
        connect(card.quantity, &QComboBox::activated, this,
            [this, i, box = card.quantity](int) { lines_[i].quantity = box->currentText().toStdString(); });
        connect(card.source, &QComboBox::activated, this,
            [this, i, box = card.source](int) { lines_[i].partsTakenFrom = box->currentText().toStdString(); });
        connect(card.remove, &QPushButton::clicked, this, [this, i] {
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            // The pressed button goes with the redraw: not while its signal runs.
            QMetaObject::invokeMethod(this, &MaerskReeferMalfunctionReportScreen::redrawParts, Qt::QueuedConnection);
        });
        partsColumn_->addWidget(card.widget);
    }
}

MaerskReeferMalfunctionReportModel MaerskReeferMalfunctionReportScreen::entries() const
{
    Report report;
    for (const auto& [column, widget] : fields_)
        report.*column = widget->text().toStdString();
    for (const auto& [column, box] : choices_)
        report.*column = RepairFormParts::choiceText(box);
    report.cUnitOperator = report.unitOperator;
    report.partData = PartDataListModel { lines_ }.toText();
    report.maerskReeferReportId = reportId_;
    return report;
}

void MaerskReeferMalfunctionReportScreen::save()
{
    MaerskReeferMalfunctionReportModel record = entries();
    if (const std::optional<std::string> missing = maersk_report::firstMissingEntry(record)) {
        Toast::show(QString::fromStdString(*missing));
        return;
    }
    // Before the opening load has ended a save could insert a second report beside the stored one.
    if (!loaded_ || busy_)
        return;
    busy_ = true;
    LoadingOverlay::setBusy(this, true);
    if (reportId_) {
        SqlHelperVoyage::updateMaerskReeferRepairReport(record)
            .then(this, [this, record](int) { generateExcel(record); })
            .onFailed(this, [this](const std::exception& error) {
                saveFailed(QString("The report could not be saved: %1").arg(error.what()));
            });
    } else {
        SqlHelperVoyage::createMaerskReeferRepairReport(record)
            .then(this,
                [this, record](std::int64_t id) mutable {
                    // Further presses update this row instead of adding another one.
                    reportId_ = id;
                    record.maerskReeferReportId = id;
                    RepairFormParts::setLabel(saveButton_, "Update & export to excel");
                    generateExcel(record);
                })
            .onFailed(this, [this](const std::exception& error) {
                saveFailed(QString("The report could not be saved: %1").arg(error.what()));
            });
    }
}

void MaerskReeferMalfunctionReportScreen::generateExcel(const MaerskReeferMalfunctionReportModel& record)
{
    const std::vector<PartData> lines = lines_;
    const std::optional<std::uint32_t> color = statusColor_;
    const RepairContactSettings contacts = LinkSettings::current().repairContacts;
    const Clock::TimePoint now = Clock::instance().now();
    const std::string name = maersk_workbook::fileName(DatePattern("dd-MM-yyyy").format(now),
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    runInBackground(
        [record, lines, color, contacts] { return maersk_workbook::generateExcel(record, lines, color, contacts); })
        .then(this, [name](std::vector<char> bytes) { return CommonWidget::downLoadFile(bytes, name); })
        .unwrap()
        .then(this,
            [this](std::string path) {
                busy_ = false;
                LoadingOverlay::setBusy(this, false);
                DownloadFileDialog::present(path, DownloadFileDialogOptions::repairReport(), this)
                    .then(this, [this](bool closeScreen) {
                        if (closeScreen)
                            emit closeRequested();
                    });
            })
        .onFailed(this, [this](const std::exception& error) {
            saveFailed(QString("The workbook could not be written: %1").arg(error.what()));
        });
}

void MaerskReeferMalfunctionReportScreen::saveFailed(const QString& cause)
{
    busy_ = false;
    LoadingOverlay::setBusy(this, false);
    Toast::show(cause);
}

CommonWidgetTextField* MaerskReeferMalfunctionReportScreen::put(Field column, CommonWidgetTextField* field)
{
    fields_.emplace_back(column, field);
    return field;
}

CommonWidgetTextField* MaerskReeferMalfunctionReportScreen::field(Field column) const
{
    for (const auto& [member, widget] : fields_)
        if (member == column)
            return widget;
    return nullptr;
}

QComboBox* MaerskReeferMalfunctionReportScreen::choice(Field column) const
{
    for (const auto& [member, box] : choices_)
        if (member == column)
            return box;
    return nullptr;
}
