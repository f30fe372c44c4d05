/*
 * Shows one container's malfunction report as a form, filled from the stored report or the unit's
 * data, and on saving checks it, stores it and writes its workbook. `build()` registers the entry
 * widgets in `columns_`, `showEntries()` fills them and `entries()` reads them back. The unit
 * operator is one value behind two boxes, which are kept equal on picking, showing and reading.
 * The repair status also determines `statusColor_`, which colours its box and is passed to the
 * workbook.
 */
#include "ui/repair_report/maersk_reefer_malfunction_report_screen.h"

#include "common/catalogues/maersk_excel_drop_down.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_text_field.h"
#include "logic/repair_report/maersk_malfunction_report_rules.h"
#include "logic/repair_report/maersk_malfunction_workbook.h"
#include "models/part_data_list_model.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/link_settings.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

MaerskReeferMalfunctionReportScreen::MaerskReeferMalfunctionReportScreen(RepairFormUnit unit, QWidget* parent)
    : RepairReportForm(parent)
    , unit_(std::move(unit))
{
    setObjectName("MaerskReeferMalfunctionReportScreen");
    build();
    openStored<MaerskReeferMalfunctionReportModel>(
        SqlHelperVoyage::getMaerskReeferRepairReportDataContainerVise(unit_.containerNumber),
        [this](const MaerskReeferMalfunctionReportModel& stored) {
            // The id makes the next save an update of this report, and it is set before the save
            // button is relabelled.
            setReportId(stored.maerskReeferReportId);
            std::vector<PartData> lines;
            // The part lines are stored as text inside the report. They are parsed apart from the
            // rest, so that text which cannot be parsed does not keep the other entries from being
            // shown.
            try {
                lines = PartDataListModel::fromText(stored.partData.value_or("")).partList;
            } catch (const std::exception&) {
                lines.clear(); // absent or unreadable: the report has no part lines to show
            }
            showEntries(stored);
            relabelSave();
            partLines_->show(std::move(lines));
        },
        [this] {
            // No id is set on this path, so the first save creates the record, and the part lines
            // stay as `build()` left them.
            showEntries(maersk_report::prefill(
                unit_.reading, unit_.manifest, unit_.voyage, unit_.containerNumber, unit_.stowagePosition));
        });
}

void MaerskReeferMalfunctionReportScreen::build()
{
    RepairFormParts& parts = this->parts();
    QVBoxLayout* column = parts.column();

    auto text = [&](Field column, const QString& label) { return columns_.put(column, parts.textField(label)); };
    auto lines = [&](Field column, const QString& label) {
        CommonWidgetTextField::Options options;
        options.maxLines = 5;
        return columns_.put(column, parts.textField(label, std::move(options)));
    };
    auto date = [&](Field column, const QString& label) { return columns_.put(column, parts.dateField(label)); };
    // Returns the widget for the layout, not the combo box itself. The box is fetched with
    // `columns_.choice()`, which works only after this call has registered it.
    auto option = [&](Field column, const QString& label, const std::vector<std::string>& options) {
        return columns_.addChoice(parts, column, label, options);
    };
    const auto& operators = MaerskDropDown::vesselOperatorList();
    const auto& ports = MaerskDropDown::loadPortList();

    parts.pair(text(&Report::imoNo, "IMO NO*"), date(&Report::date, "Date*"));
    parts.heading("Vessel information");
    parts.pair(text(&Report::vesselCode, "Vessel Code*"), text(&Report::vesselName, "Vessel Name*"));
    column->addWidget(option(&Report::vesselOperator, "Vessel operator*", operators));
    parts.pair(option(&Report::loadPort, "Load Port*", ports), date(&Report::loadDate, "Load Date*"));
    parts.pair(
        option(&Report::dischargePort, "Discharge Port*", ports), date(&Report::dischargeDate, "Discharge Date*"));
    parts.pair(option(&Report::nextEta, "Next ETA*", ports), date(&Report::nextPort, "Next Port*"));
    column->addWidget(option(&Report::unitRepairStatus, "Unit Repair Status*", MaerskDropDown::unitRepairStatusList()));
    statusChoice_ = columns_.choice(&Report::unitRepairStatus);
    // `activated` reports picks by the user only. A status set from code does not arrive here, so
    // `showEntries()` calls `chooseStatus()` itself.
    connect(statusChoice_, &QComboBox::activated, this,
        [this](int) { chooseStatus(statusChoice_->currentText().toStdString()); });

    parts.heading("MalFunction Description");
    parts.pair(columns_.put(&Report::unitNumber, parts.fixedField("Unit number*")),
        text(&Report::unitModelNumber, "Unit Model Number*"));
    parts.row({ text(&Report::setPoint, "Set Point*"), text(&Report::humiditySet, "Humidity Set*"),
        text(&Report::ventSet, "Vent Set*"), text(&Report::ambient, "Ambient*") });
    QWidget* unitOperatorBox = option(&Report::unitOperator, "Unit Operator*", operators);
    unitOperator_ = columns_.choice(&Report::unitOperator);
    parts.pair(option(&Report::unitOem, "Unit OEM*", MaerskDropDown::unitOEMList()), unitOperatorBox);
    parts.pair(option(&Report::reeferType, "Reefer Type*", MaerskDropDown::reeferTypeList()),
        text(&Report::malfunctionDuration, "Malfunction Duration*"));
    parts.pair(text(&Report::commodity, "Commodity*"), text(&Report::stowage, "Stowage*"));
    column->addWidget(option(&Report::errorDesc, "Error Description*", MaerskDropDown::errorDescList()));

    parts.heading("MalFunction Description");
    // Each row names a label and the two report members for its before and after cells.
    columns_.addBeforeAfter(parts, "Temperature °C",
        { { "Supply Air*", &Report::supplyAirBefore, &Report::supplyAirAfter },
            { "Return Air*", &Report::returnAirBefore, &Report::returnAirAfter },
            { "Evap*", &Report::evapBefore, &Report::evapAfter } });
    columns_.addBeforeAfter(parts, "Pressure bar",
        { { "Suction*", &Report::suctionBefore, &Report::suctionAfter },
            { "Discharge*", &Report::dischargeBefore, &Report::dischargeAfter },
            { "Humidity", &Report::humidityBefore, &Report::humidityAfter } });
    parts.heading("For Special Reefers");
    columns_.addBeforeAfter(parts, "Temperature °C",
        { { "USDA 1", &Report::usda1Before, &Report::usda1After },
            { "USDA 2", &Report::usda2Before, &Report::usda2After },
            { "USDA 3", &Report::usda3Before, &Report::usda3After } });
    columns_.addBeforeAfter(parts, "R23(B)",
        { { "suction", &Report::rSuctionBefore, &Report::rSuctionAfter },
            { "Discharge", &Report::rDischargeBefore, &Report::rDischargeAfter } });
    // "O2" and "CO2" label rows both here and in the next table, and only the members tell them
    // apart: "O2" here fills `o2SetBefore` and `o2SetAfter`, there `o2ActBefore` and `o2ActAfter`.
    columns_.addBeforeAfter(parts, "SAT(%)",
        { { "O2", &Report::o2SetBefore, &Report::o2SetAfter },
            { "CO2", &Report::co2SetBefore, &Report::co2SetAfter } });
    columns_.addBeforeAfter(parts, "ACT(%)",
        { { "O2", &Report::o2ActBefore, &Report::o2ActAfter },
            { "CO2", &Report::co2ActBefore, &Report::co2ActAfter } });
    column->addWidget(lines(&Report::descBefore, "Vessel Observation"));
    column->addWidget(lines(&Report::descAfter, "Action Taken By Vessel Team"));

    parts.heading("Cannibalization");
    parts.row({ text(&Report::cUnitNum, "Unit number"), text(&Report::cPartNumber, "Part number"),
        text(&Report::cQuantity, "Quantity") });
    // Both operator boxes must be filled from the same `operators` list, because the connections
    // below copy the index and not the text: a pick at index 2 here sets index 2 there.
    // `setCurrentIndex` emits no `activated`, so the two connections do not set each other off in
    // a circle.
    QWidget* cannibalizationBox = option(&Report::cUnitOperator, "Unit Operator", operators);
    cannibalizationOperator_ = columns_.choice(&Report::cUnitOperator);
    parts.pair(cannibalizationBox, text(&Report::cPartDesc, "Part Description"));
    // One value shown in two places: choosing in either sets both.
    for (auto [from, to] : { std::pair { unitOperator_, cannibalizationOperator_ },
             std::pair { cannibalizationOperator_, unitOperator_ } })
        connect(from, &QComboBox::activated, this, [to = to](int index) { to->setCurrentIndex(index); });

    parts.heading("Spare Parts Details");
    parts.heading("Parts used");
    // This form has no fixed parts, so the function is true for each line.
    partLines_ = std::make_unique<RepairPartLines>(parts, this, [](const PartData&) { return true; });
    parts.pair(text(&Report::masterName, "Master's Name"), text(&Report::electricianName, "Electrician's Name"));

    connect(addSaveButton(), &QPushButton::clicked, this, &MaerskReeferMalfunctionReportScreen::save);
}

void MaerskReeferMalfunctionReportScreen::showEntries(const MaerskReeferMalfunctionReportModel& report)
{
    columns_.showTexts(report);
    // The box for `cUnitOperator` is left out because it mirrors the unit operator. It is set from
    // `unitOperator` after the loop, whatever its own column holds.
    for (const auto& [column, box] : columns_.choices())
        if (column != &Report::cUnitOperator)
            RepairFormParts::showChoice(box, report.*column);
    RepairFormParts::showChoice(cannibalizationOperator_, report.unitOperator);
    // Brings the colour in line with the status just shown. A report without a status skips this
    // and leaves the colour unchanged.
    if (report.unitRepairStatus)
        chooseStatus(report.unitRepairStatus);
}

void MaerskReeferMalfunctionReportScreen::chooseStatus(const std::optional<std::string>& status)
{
    // Colour and box change together: a status gives both its colour, and no status clears both.
    // The member is kept because `generateExcel()` needs the colour later.
    statusColor_ = status ? std::optional(maersk_report::statusColor(*status)) : std::nullopt;
    // `fromRgba` takes the top byte as opacity, so 0xFF00FF00 is solid green, while 0x0000FF00
    // would be fully transparent.
    RepairFormParts::fillChoice(
        statusChoice_, statusColor_ ? std::optional(QColor::fromRgba(*statusColor_)) : std::nullopt);
}

MaerskReeferMalfunctionReportModel MaerskReeferMalfunctionReportScreen::entries() const
{
    Report report;
    columns_.readInto(report);
    // Comes after `readInto`, so that it overrides whatever was read for this column, and both
    // operator columns are stored with the same value.
    report.cUnitOperator = report.unitOperator;
    // The counterpart of `fromText` in the constructor: what is written here has to be readable
    // there when the report is opened again.
    report.partData = PartDataListModel { partLines_->lines() }.toText();
    // Empty until the report has been stored once.
    report.maerskReeferReportId = reportId();
    return report;
}

void MaerskReeferMalfunctionReportScreen::save()
{
    const MaerskReeferMalfunctionReportModel record = entries();
    // The check comes before `beginSave()`, so an incomplete form shows its message and returns
    // without a save having been started, and the user can complete it and press again.
    if (const std::optional<std::string> missing = maersk_report::firstMissingEntry(record)) {
        CommonWidget::commonToast(QString::fromStdString(*missing));
        return;
    }
    if (!beginSave())
        return;
    // An update is wrapped in `keptId` so that both branches have one type and the known id is
    // carried on. `generateExcel()` runs from the callback, with the stored record.
    whenStored<Report>(reportId() ? keptId(SqlHelperVoyage::updateMaerskReeferRepairReport(record), *reportId())
                                  : SqlHelperVoyage::createMaerskReeferRepairReport(record),
        record, &Report::maerskReeferReportId, [this](const Report& stored) { generateExcel(stored); });
}

void MaerskReeferMalfunctionReportScreen::generateExcel(const MaerskReeferMalfunctionReportModel& record)
{
    const std::vector<PartData> lines = partLines_->lines();
    // The colour is copied beside the record and may be empty, when no status has been chosen.
    const std::optional<std::uint32_t> color = statusColor_;
    const RepairContactSettings contacts = LinkSettings::current().repairContacts;
    // The day and the milliseconds in the file name come from this one instant, so they agree. The
    // milliseconds tell apart exports made on the same day.
    const Clock::TimePoint now = Clock::instance().now();
    const std::string name = maersk_workbook::fileName(DatePattern("dd-MM-yyyy").format(now),
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
    // Everything is captured by value, so later changes on the form do not reach a workbook
    // already under way.
    exportWorkbook(
        [record, lines, color, contacts] { return maersk_workbook::generateExcel(record, lines, color, contacts); },
        name);
}

#include "moc_maersk_reefer_malfunction_report_screen.cpp"
