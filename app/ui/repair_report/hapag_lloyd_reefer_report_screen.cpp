/*
 * Shows one container's trouble report as a form, filled from the stored report or from the unit's
 * data, and on saving stores it and then writes its workbook. `build()` comes first and ties the
 * entry widgets to members of the report through `columns_`; `showForm()` and `entries()` later
 * carry values across these ties in either direction. The three ticks and the part lines are
 * handled beside `columns_` and need their own steps both ways. The report id decides whether a
 * save updates or creates.
 */
#include "ui/repair_report/hapag_lloyd_reefer_report_screen.h"

#include "common/catalogues/zevaruvu_repair_report_drop_down.h"
#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/date_time_picker.h"
#include "kit/widgets/common_widget_text_field.h"
#include "logic/repair_report/hapag_lloyd_workbook.h"
#include "platform/core/clock.h"
#include "platform/settings/link_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

namespace {

// Passes the edited text through the report's own number rule, so the four numeric settings are
// filtered while the user types and not only when they are saved.
class NumberFilter final : public TextInputFormatter {
public:
    void formatEditUpdate(const QString&, QString& newText, int& cursor) const override
    {
        newText = QString::fromStdString(hapag_report::numberFilter(newText.toStdString()));
        // The filter can shorten the text, and the cursor must not stand beyond its end: with 3
        // characters left, a cursor at 5 moves to 3, while one at 2 stays.
        cursor = std::min<int>(cursor, static_cast<int>(newText.size()));
    }
};

// A stored choice that is not among the options shows none.
void setChoice(QComboBox* choice, const std::optional<std::string>& value)
{
    choice->setCurrentIndex(value ? choice->findText(QString::fromStdString(*value)) : -1);
}

} // namespace

HapagLloydReeferReportScreen::HapagLloydReeferReportScreen(RepairFormUnit unit, QWidget* parent)
    : RepairReportForm(parent)
    , unit_(std::move(unit))
{
    setObjectName("HapagLloydReeferReportScreen");
    // The widgets have to exist before the load is started, because both of its outcomes write
    // into them.
    build();
    openStored<HapagReferReportModel>(
        SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise(unit_.containerNumber),
        [this](const HapagReferReportModel& stored) {
            // With the id set, `save()` updates this report instead of creating a second one. It
            // is set before `showForm()`, which relabels the save button.
            setReportId(stored.hapagLloydReportId);
            showForm(hapag_report::fromStored(stored));
        },
        [this] {
            // A new report has no id yet, so its first save creates the record. Its part lines are
            // the fixed ones.
            showForm({ hapag_report::prefill(
                           unit_.reading, unit_.manifest, unit_.voyage, unit_.containerNumber, unit_.stowagePosition),
                hapag_report::fixedPartLines() });
        });
}

void HapagLloydReeferReportScreen::build()
{
    RepairFormParts& parts = this->parts();
    QVBoxLayout* column = parts.column();

    // These helpers create a field, register it under its report column and return it for the
    // layout. A field placed without `columns_.put` would be on the screen but not reached through
    // `columns_`. Inside them the parameter `column` hides the layout pointer of the same name.
    auto text = [&](Field column, const QString& label) { return columns_.put(column, parts.textField(label)); };
    auto number = [&](Field column, const QString& label) {
        CommonWidgetTextField::Options options;
        options.inputFormatters.push_back(std::make_shared<NumberFilter>());
        return columns_.put(column, parts.textField(label, std::move(options)));
    };
    auto date = [&](Field column, const QString& label) { return columns_.put(column, parts.dateField(label)); };
    auto time = [&](Field column, const QString& label) {
        CommonWidgetTextField* field = parts.tapField(label, [this](CommonWidgetTextField* target) {
            // The picker answers later. The reply is bound to `life_`, so it is dropped once the
            // form goes, and `target`, a field of this form, is not touched after that.
            DateTimePicker::instance().pickFormTime(this).then(
                life_.context(), life_([target](std::optional<QTime> picked) {
                    // No picked time leaves the field's text as it was.
                    if (picked)
                        target->setText(
                            QString::fromStdString(hapag_report::timeText(picked->hour(), picked->minute())));
                }));
        });
        return columns_.put(column, field);
    };
    auto choice
        = [&](Field column, const QString& objectName, const QString& hint, const std::vector<std::string>& options) {
              // The inner box is what gets registered and returned; callers keep it in a member
              // and wrap it in a caption themselves, as `showForm()` needs the box and not the
              // wrapper.
              QComboBox* box = columns_.putChoice(column, parts.choice(objectName, hint));
              RepairFormParts::fill(box, options);
              return box;
          };

    adviceTick_ = parts.tick("Action Required");
    sparesTick_ = parts.tick("Spare Part Order");
    informationTick_ = parts.tick("For Information");
    parts.pair(text(&Report::vesselName, "Vessel Name"), date(&Report::vesselDate, "Date"));

    parts.heading("Unit");
    column->addWidget(text(&Report::unitNumber, "Unit Number"));
    parts.pair(text(&Report::operator_, "Operator"), text(&Report::stowPosition, "Stow Position"));
    parts.pair(text(&Report::pol, "POL"), date(&Report::dol, "DOL"));
    parts.pair(text(&Report::pod, "POD"), date(&Report::dod, "DOD"));

    parts.heading("Voyage");
    column->addWidget(text(&Report::voyageNumber, "Voyage Number"));
    parts.pair(text(&Report::nextPort, "Next Port"), date(&Report::nextPortDate, "Next Port Date"));

    parts.heading("Settings");
    parts.pair(text(&Report::commodity, "Commodity"), text(&Report::freshAir, "Fresh Air"));
    parts.pair(number(&Report::tempSet, "Temp set point"), number(&Report::co2, "CO2"));
    parts.pair(number(&Report::dehumldificationSet, "Dehumidification set point"), number(&Report::o2, "O2"));

    parts.heading("Machinery");
    makeChoice_ = choice(&Report::manufactureType, "manufactureType", "Select status",
        { hapag_report::makes.begin(), hapag_report::makes.end() });
    parts.pair(text(&Report::manufacturer, "Manufacture"), parts.captioned("Type", makeChoice_));

    parts.heading("Alarms");
    // The order of this array sets the labels: index 0 becomes "Display Alarms 1" and index 4
    // "Display Alarms 5". The loop's bound has to follow the array's length.
    const Field alarms[] = { &Report::displayAlarms, &Report::displayAlarms2, &Report::displayAlarms3,
        &Report::displayAlarms4, &Report::displayAlarms5 };
    for (int i = 0; i < 5; ++i)
        column->addWidget(text(alarms[i], QString("Display Alarms %1").arg(i + 1)));

    // Entry r of `columns` holds the report fields for entry r of `rows`, so `columns` needs at
    // least as many entries as `rows`. Table column 0 takes the row label and table row 0 is left
    // to the heads, hence the + 1 on both. In "Pressure", `dischargeAfter` has r = 1 and c = 1, so
    // it lands in row 2, column 2 under the name "Discharge 2".
    auto grid = [&](const QString& title, const QStringList& heads, const std::vector<QString>& rows,
                    const std::vector<std::vector<Field>>& columns, bool times = false) {
        parts.heading(title);
        QGridLayout* table = parts.grid(heads);
        for (size_t r = 0; r < rows.size(); ++r) {
            table->addWidget(parts.rowLabel(rows[r]), static_cast<int>(r) + 1, 0);
            for (size_t c = 0; c < columns[r].size(); ++c) {
                const QString name = rows[r] + " " + QString::number(c + 1);
                // With `times` set, the first row gets date fields and the rows below it time
                // fields, so the date row must come first in `rows`.
                CommonWidgetTextField* cell = !times ? parts.bareField(name)
                    : r == 0                         ? date(columns[r][c], name)
                                                     : time(columns[r][c], name);
                // `date` and `time` have already registered their cell; only the bare fields still
                // need it.
                if (!times)
                    columns_.put(columns[r][c], cell);
                table->addWidget(cell, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            }
        }
    };
    grid("Temperature", { "Temperature °C", "Before Repair", "After Repair" },
        { "Supply Air", "Return Air", "Ambient" },
        { { &Report::supplyAirBefore, &Report::supplyAirAfter }, { &Report::returnAirBefore, &Report::returnAirAfter },
            { &Report::ambientBefore, &Report::ambientAfter } });
    grid("Pressure", { "Pressure Bar", "Before Repair", "After Repair" }, { "Suction", "Discharge" },
        { { &Report::suctionBefore, &Report::suctionAfter }, { &Report::dischargeBefore, &Report::dischargeAfter } });
    grid("Emergency Mode", { "Bypass Switched:", "On", "Off" }, { "Date", "Time" },
        { { &Report::dateOn, &Report::dateOff }, { &Report::timeOn, &Report::timeOff } }, true);
    // This table has no heads and three cells in each row. In the `eVap` names the first digit is
    // the row and the second the cell, so `eVap23` is the third cell of "Evap.2".
    grid("Current Draw", {}, { "Evap.1", "Evap.2", "Evap.3", "Compressor", "Condenser" },
        { { &Report::eVap11, &Report::eVap12, &Report::eVap13 }, { &Report::eVap21, &Report::eVap22, &Report::eVap23 },
            { &Report::eVap31, &Report::eVap32, &Report::eVap33 },
            { &Report::compressor1, &Report::compressor2, &Report::compressor3 },
            { &Report::condenser1, &Report::condenser2, &Report::condenser3 } });

    parts.heading("Status");
    statusChoice_ = choice(
        &Report::repairStatus, "repairStatus", "Select status", ZevaruvuRepairReportDropDown::listOfRepairStatus());
    column->addWidget(parts.captioned("Repair Status", statusChoice_));
    shoreChoice_ = choice(&Report::shoreSvc, "shoreSvc", "Select",
        { hapag_report::shoreServiceOptions.begin(), hapag_report::shoreServiceOptions.end() });
    column->addWidget(parts.captioned("Shore Svc.", shoreChoice_));
    CommonWidgetTextField::Options description;
    description.maxLines = 5;
    column->addWidget(columns_.put(&Report::description, parts.textField("Description", std::move(description))));

    parts.heading("Spare Parts Details");
    column->addWidget(parts.caption("Parts used"));
    // The function is false for the fixed parts and true for other lines, which lets
    // `RepairPartLines` tell the two kinds apart.
    partLines_ = std::make_unique<RepairPartLines>(
        parts, this, [](const PartData& line) { return !hapag_report::isFixedPart(line); });
    parts.pair(text(&Report::signedBy, "Signed by"), date(&Report::signedDate, "Date"));

    connect(addSaveButton(), &QPushButton::clicked, this, &HapagLloydReeferReportScreen::save);
    // Shows the fixed lines while the stored report is still loading; `showForm()` replaces them
    // with the loaded ones.
    partLines_->show(hapag_report::fixedPartLines());
}

void HapagLloydReeferReportScreen::showForm(const hapag_report::LoadedForm& form)
{
    columns_.showTexts(form.entries);
    // The report keeps a tick as a value of its own, read with `isTicked` and written with
    // `tickValue` in `entries()`. The two have to agree, or a stored tick would come back changed.
    adviceTick_->setChecked(hapag_report::isTicked(form.entries.forAdviceRequired));
    sparesTick_->setChecked(hapag_report::isTicked(form.entries.forSpareParts));
    informationTick_->setChecked(hapag_report::isTicked(form.entries.forInformation));
    // An absent value leaves the box as it is, while a value that is not among the options clears
    // it. The same holds for the two boxes below.
    if (form.entries.manufactureType)
        setChoice(makeChoice_, form.entries.manufactureType);
    if (form.entries.repairStatus)
        setChoice(statusChoice_, form.entries.repairStatus);
    if (form.entries.shoreSvc)
        setChoice(shoreChoice_, form.entries.shoreSvc);
    relabelSave();
    partLines_->show(form.lines);
}

// Covers the fields and ticks only. The part lines and the report id are added by `recordToStore`
// in `save()`.
HapagReferReportModel HapagLloydReeferReportScreen::entries() const
{
    Report report;
    columns_.readInto(report);
    report.forAdviceRequired = hapag_report::tickValue(adviceTick_->isChecked());
    report.forSpareParts = hapag_report::tickValue(sparesTick_->isChecked());
    report.forInformation = hapag_report::tickValue(informationTick_->isChecked());
    return report;
}

void HapagLloydReeferReportScreen::save()
{
    // A refused start leaves before anything is read from the form or handed to the store.
    if (!beginSave())
        return;
    const HapagReferReportModel record = hapag_report::recordToStore(entries(), partLines_->lines(), reportId());
    // `keptId` brings the update to the same result type as the create call, which the conditional
    // operator needs, and carries the known id on. The workbook is started from the callback and
    // so uses the record as stored, with its id.
    whenStored<Report>(reportId() ? keptId(SqlHelperVoyage::updateHapagLloydReport(record), *reportId())
                                  : SqlHelperVoyage::createHapagLloydReport(record),
        record, &Report::hapagLloydReportId, [this](const Report& stored) { generateExcel(stored); });
}

void HapagLloydReeferReportScreen::generateExcel(const HapagReferReportModel& record)
{
    // Lines and contacts are copied here and captured by value below, so the workbook function
    // reads no widget or member and does not depend on when it runs.
    const std::vector<PartData> lines = partLines_->lines();
    const RepairContactSettings contacts = LinkSettings::current().repairContacts;
    // One clock reading serves both parts of the file name, the local day and the milliseconds
    // since the epoch, so they cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count());
    const std::string name
        = hapag_workbook::fileName(now.toString("dd-MM-yyyy").toStdString(), now.toMSecsSinceEpoch());
    exportWorkbook([record, lines, contacts] { return hapag_workbook::generateExcel(record, lines, contacts); }, name);
}

#include "moc_hapag_lloyd_reefer_report_screen.cpp"
