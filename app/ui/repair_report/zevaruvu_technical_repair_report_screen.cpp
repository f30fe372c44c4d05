/*
 * Builds the form, fills it from the store or from the reading and manifest, and saves it as one
 * record followed by its workbook. The chosen manufacturer steers the rest: it decides which unit
 * types, alarms and parts are on offer. Alarms and parts live in their own vectors, from which the
 * visible lists are redrawn after each change, while the other entries live in the widgets
 * registered in columns_. A save turns both into a record, and once that is stored the booked
 * parts are remembered and the export starts.
 */
#include "ui/repair_report/zevaruvu_technical_repair_report_screen.h"

#include "common/catalogues/zevaruvu_repair_report_drop_down.h"
#include "common/store/sql_helper_voyage.h"
#include "common/store/zevaruvu_repair_report_rules.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_text_field.h"
#include "logic/alarms_spares/spares_exchange.h"
#include "logic/repair_report/zevaruvu_repair_report_workbook.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/link_settings.h"
#include "ui/containers/container_form_parts.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString saveLabel = "Save & export to excel \n(Zevaruvu format)";
const QString typeHint = "Select";
const QString typeWaitsHint = "Select Manufacturer first";
const QString updateLabel = "Update & export to excel \n(Zevaruvu format)";

// The part picker tells why it has nothing to offer instead of opening an empty list.
class PartPicker final : public QComboBox {
public:
    // Asked at each attempt to open the list. When unset, the list opens as usual; a function that
    // answers false is expected to have told the user why.
    std::function<bool()> mayOpen;
    void showPopup() override
    {
        if (!mayOpen || mayOpen())
            QComboBox::showPopup();
    }
};

} // namespace

ZevaruvuTechnicalRepairReportScreen::ZevaruvuTechnicalRepairReportScreen(std::optional<TempDataModel> reading,
    std::optional<DataInfo> manifest, std::string voyageNo, std::string containerNumber, std::string /*text*/,
    QWidget* parent)
    : RepairReportForm(parent)
    , reading_(std::move(reading))
    , manifest_(std::move(manifest))
    , voyageNo_(std::move(voyageNo))
    , containerNumber_(std::move(containerNumber))
{
    setObjectName("ZevaruvuTechnicalRepairReportScreen");
    // Comes before the reads, as showStored() and showPrefill() write into the widgets made here.
    build();
    // The stock comes first so that the make of a stored report finds its part choices. Both
    // continuations are bound to the form: a form discarded before an answer never sees it.
    QFuture<std::vector<RepairReportData>> rows
        = SqlHelperVoyage::getInventoryPartExcelFileDataTableList()
              .then(life_.context(),
                  life_([this](QFuture<std::shared_ptr<std::vector<InventoryPartExcelDataModel>>> answer) {
                      // A failed stock read is reported and then passed over: the stored report is
                      // still asked for, and stock_ stays empty.
                      try {
                          stock_ = std::move(*answer.result());
                      } catch (const std::exception& error) {
                          CommonWidget::commonToast(
                              QString("The spares stock could not be read: %1").arg(error.what()));
                      }
                      // Returning a future from the continuation nests one future in another;
                      // unwrap() flattens them, so openStored() waits for the report rows
                      // themselves.
                      return SqlHelperVoyage::getRepairReportDataContainerVise(containerNumber_, voyageNo_);
                  }))
              .unwrap();
    openStored<RepairReportData>(
        rows, [this](const RepairReportData& stored) { showStored(stored); }, [this] { showPrefill(); });
}

void ZevaruvuTechnicalRepairReportScreen::build()
{
    RepairFormParts& parts = this->parts();
    QVBoxLayout* column = parts.column();

    auto text = [&](Field column, const QString& label) { return columns_.put(column, parts.textField(label)); };
    // Makes a text field and also notes its column in numberFields_, which entries() uses to pick
    // the values it passes through doubleParse(). A numeric field made with text() would miss that
    // step.
    auto number = [&](Field column, const QString& label) {
        numberFields_.push_back(column);
        return text(column, label);
    };
    auto date = [&](Field column, const QString& label) { return columns_.put(column, parts.dateField(label)); };
    auto list = [&](Field column, const QString& label, const std::vector<std::string>& options,
                    const QString& hint = "Select") { return columns_.addChoice(parts, column, label, options, hint); };

    parts.heading("Reefer and vessel information");
    parts.pair(
        list(&Report::containerOperator, "Container operator", ZevaruvuRepairReportDropDown::listOfContainerOperator()),
        columns_.put(&Report::containerNo, parts.fixedField("Container No.")));
    parts.pair(list(&Report::vesselName, "Vessel Name", ZevaruvuRepairReportDropDown::listOfVesselName()),
        date(&Report::incidentDate, "Incident date"));
    parts.pair(text(&Report::pol, "POL"), date(&Report::dateOfLoading, "DOL"));
    parts.pair(list(&Report::manufacturer, "Manufacturer", ZevaruvuRepairReportDropDown::listOfManufacturer()),
        list(&Report::trade, "Trade", ZevaruvuRepairReportDropDown::listOfTrade()));
    parts.pair(text(&Report::pod, "POD"), date(&Report::dateOfDischarge, "DOD"));
    // Starts without options, since the types depend on the manufacturer; changeMake() fills them
    // in.
    parts.pair(list(&Report::containerType, "Type", {}, typeHint),
        list(&Report::refrigerant, "Type of refrigerant", ZevaruvuRepairReportDropDown::listOfRefrigerant()));
    parts.pair(text(&Report::nextPort, "Next port"), date(&Report::nextPOrtDate, "Next port date"));
    // Must be set before offerTypes(), which uses the pointer at once.
    typeChoice_ = choice(&Report::containerType);
    offerTypes(false);
    QComboBox* make = choice(&Report::manufacturer);
    // activated comes only from a choice by the user, not from one set in code. That is why
    // showStored() has to call changeMake() itself. A new choice by hand passes false and so drops
    // the unit type selected before.
    connect(
        make, &QComboBox::activated, this, [this, make](int) { changeMake(make->currentText().toStdString(), false); });

    parts.heading("Settings");
    // Stored as typed: a vent is often given with its unit ("25%", "30 CBM").
    parts.pair(text(&Report::commodity, "Commodity"), text(&Report::freshAir, "Fresh air vent set"));
    parts.row({ number(&Report::co2set, "Co2 set"), number(&Report::o2set, "O2 set"), number(&Report::temp, "Temp set"),
        number(&Report::humidity, "Humidity set") });

    parts.heading("Status");
    QWidget* alarmsRow = parts.addRow(
        "Display Alarms", [this] { addAlarm(); }, "addAlarm");
    // Found by object name, so this string must equal the one given to addRow(). redrawLists()
    // uses the button without a null check.
    addAlarm_ = alarmsRow->findChild<QPushButton*>("addAlarm");
    column->addWidget(alarmsRow);
    // The picker stays hidden until openPicker() shows it. Each pick appends the text of the entry
    // to alarms_ and redraws, so the combo box itself holds no part of the record.
    alarmPicker_ = parts.hiddenPicker(parts.choice("alarmPicker", "Select"), [this](int index) {
        alarms_.push_back(alarmPicker_->itemText(index).toStdString());
        redrawLists();
    });
    alarmsColumn_ = new QVBoxLayout;
    alarmsColumn_->setSpacing(4);
    column->addLayout(alarmsColumn_);
    parts.pair(list(&Report::repairStatus, "Repair Status", ZevaruvuRepairReportDropDown::listOfRepairStatus(),
                   "Select status"),
        list(&Report::serviceReq, "Shore service req?", { "Yes", "No" }, "Select req"));
    // The empty widget takes the second place of the pair.
    parts.pair(date(&Report::repairDate, "Repair date"), new QWidget);

    parts.heading("Machinery parameters");
    // Registers both columns of every row as numbers. The temperature block with its three rows
    // adds six entries to numberFields_; all blocks and single number fields together make 21.
    auto block = [&](const QString& title, const std::vector<RepairFormColumns<Report>::BeforeAfter>& rows) {
        columns_.addBeforeAfter(parts, title, rows);
        for (const auto& row : rows) {
            numberFields_.push_back(row.before);
            numberFields_.push_back(row.after);
        }
    };
    block("Temperature °C",
        { { "Supply Air", &Report::supplyAirBefore, &Report::supplyAirAfter },
            { "Return Air", &Report::returnAirBefore, &Report::returnAirAfter },
            { "Ambient", &Report::ambientBefore, &Report::ambientAfter } });
    block("Pressure bar",
        { { "Suction", &Report::suctionBefore, &Report::suctionAfter },
            { "Discharge", &Report::dischargeBefore, &Report::dischargeAfter } });
    block("Atmosphere %",
        { { "Humidity", &Report::humidityBefore, &Report::humidityAfter },
            { "O2", &Report::o2Before, &Report::o2After }, { "Co2", &Report::co2Before, &Report::co2After } });

    parts.heading("Description");
    CommonWidgetTextField::Options description;
    description.maxLines = 5;
    column->addWidget(columns_.put(&Report::description, parts.textField("Description", std::move(description))));

    parts.heading("Parts used");
    QWidget* partsRow = parts.addRow(
        "Part Number", [this] { addPart(); }, "addPart");
    addPart_ = partsRow->findChild<QPushButton*>("addPart");
    column->addWidget(partsRow);
    auto* picker = new PartPicker;
    picker->setObjectName("partPicker");
    picker->setPlaceholderText("Select");
    picker->setMinimumHeight(36);
    // Evaluated at each opening, because changeMake() replaces partChoices_. This covers a stock
    // that holds nothing for the chosen make; a wholly empty stock is already answered in
    // addPart().
    picker->mayOpen = [this] {
        if (!partChoices_.empty())
            return true;
        CommonWidget::commonToast("No data found");
        return false;
    };
    partPicker_ = parts.hiddenPicker(picker, [this](int index) {
        parts_.push_back(partPicker_->itemText(index).toStdString());
        redrawLists();
    });
    partsColumn_ = new QVBoxLayout;
    partsColumn_->setSpacing(4);
    column->addLayout(partsColumn_);
    parts.pair(number(&Report::spentHours, "Hours spent in repair"),
        text(&Report::inventoryPart, "Any part of owner's inventory used"));
    parts.pair(text(&Report::nameMaster, "Name Master"), date(&Report::selectedDate, "Date"));

    QPushButton* saveButton = addSaveButton(saveLabel, updateLabel);
    // The label has two lines and needs the extra height.
    saveButton->setMinimumHeight(52);
    connect(saveButton, &QPushButton::clicked, this, &ZevaruvuTechnicalRepairReportScreen::save);
    // Gives the two add buttons their first visibility; both buttons and both columns must exist
    // by now.
    redrawLists();
}

void ZevaruvuTechnicalRepairReportScreen::showStored(const RepairReportData& stored)
{
    // entries() puts this id back into the record, which ties a later save to the loaded report.
    setReportId(stored.repairReportId);
    // Empty values are skipped, so those lists keep their placeholder. The unit type is left out
    // here because its list has no options until the make is applied.
    for (const auto& [column, box] : columns_.choices())
        if (!(stored.*column).value_or("").empty() && box != typeChoice_)
            RepairFormParts::showChoice(box, stored.*column);
    if (stored.manufacturer && !stored.manufacturer->empty())
        changeMake(*stored.manufacturer, true);
    // Only after changeMake(), which refills the list; a type shown earlier would be lost with the
    // old options.
    if (!stored.containerType.value_or("").empty())
        RepairFormParts::showChoice(typeChoice_, stored.containerType);
    // Reverses the joining done in entries(), where each list is packed into one column.
    alarms_ = zevaruvu_report::splitDisplayAlarms(stored.displayAlarms.value_or(""));
    parts_ = zevaruvu_report::splitPartNames(stored.partNumber.value_or(""));
    // The parts of a stored report have been booked already, so the next save must not book them
    // again.
    bookedParts_ = parts_;
    columns_.showTexts(stored);
    relabelSave();
    redrawLists();
}

void ZevaruvuTechnicalRepairReportScreen::showPrefill()
{
    const zevaruvu_report::Prefill values = zevaruvu_report::prefill(reading_, manifest_, containerNumber_);
    // Pairs each column with a pointer into values, which therefore has to outlive the loop. These
    // are all text fields; a drop-down column would have no field to write to.
    const std::pair<Field, const std::string*> prefilled[] = { { &Report::containerNo, &values.containerNo },
        { &Report::pol, &values.pol }, { &Report::pod, &values.pod }, { &Report::commodity, &values.commodity },
        { &Report::temp, &values.temp }, { &Report::freshAir, &values.freshAir }, { &Report::o2set, &values.o2set },
        { &Report::co2set, &values.co2set } };
    for (const auto& [column, value] : prefilled)
        field(column)->setText(QString::fromStdString(*value));
}

// Refills everything that depends on the make: unit types, alarms and parts. What the user has
// already listed in alarms_ and parts_ stays as it is.
void ZevaruvuTechnicalRepairReportScreen::changeMake(const std::string& make, bool keepType)
{
    // Yields nothing for a make without lists; the types and alarms are then emptied instead of
    // keeping those of the previous make.
    const auto lists = ZevaruvuRepairReportDropDown::listsOfManufacturer(make);
    // Read before the refill, which replaces the entries and with them the current text.
    const QString type = typeChoice_->currentText();
    RepairFormParts::fill(typeChoice_, lists ? *lists->types : std::vector<std::string> {});
    offerTypes(true);
    RepairFormParts::fill(alarmPicker_, lists ? *lists->displayAlarms : std::vector<std::string> {});
    if (keepType && !type.isEmpty())
        RepairFormParts::showChoice(typeChoice_, type.toStdString());
    // Kept as a member because the part picker checks it for emptiness each time it is about to
    // open.
    partChoices_ = zevaruvu_report::partChoices(stock_, make);
    std::vector<std::string> names;
    for (const InventoryPartExcelDataModel& row : partChoices_)
        names.push_back(row.partName.value_or(""));
    RepairFormParts::fill(partPicker_, names);
}

void ZevaruvuTechnicalRepairReportScreen::offerTypes(bool offered)
{
    // The unit types are those of the chosen make: without one the list has nothing to open, and the
    // field says what comes first.
    typeChoice_->setEnabled(offered);
    typeChoice_->setPlaceholderText(offered ? typeHint : typeWaitsHint);
}

void ZevaruvuTechnicalRepairReportScreen::addAlarm()
{
    openPicker(alarmPicker_);
}

void ZevaruvuTechnicalRepairReportScreen::addPart()
{
    // Tested before the manufacturer, since without any stock no choice of make could bring up a
    // part.
    if (stock_.empty()) {
        ContainerFormParts::messageDialog(this, "sparesInventoryDialog", "Spares Inventory",
            { "Import spares inventory first" }, { { "Ok", {} } }, true);
        return;
    }
    openPicker(partPicker_);
}

void ZevaruvuTechnicalRepairReportScreen::openPicker(QComboBox* picker)
{
    // The alarms and the parts on offer are those of the chosen make.
    if (choice(&Report::manufacturer)->currentIndex() < 0) {
        CommonWidget::commonToast("Select Manufacturer first");
        return;
    }
    // Clears the previous pick, so the picker appears with its placeholder. Setting the index in
    // code does not emit activated and thus adds nothing.
    picker->setCurrentIndex(-1);
    picker->show();
}

void ZevaruvuTechnicalRepairReportScreen::redrawLists()
{
    // The second parameter must stay a reference: the remove callbacks keep it after this function
    // has returned and then change the member vector itself. A copy would be gone by that time.
    auto list = [this](QVBoxLayout* layout, std::vector<std::string>& entries) {
        RepairFormParts::clear(layout);
        // Each callback remembers the position its entry had when drawn, so any change to a vector
        // has to be followed by a redraw. Removing the second of three entries erases index 1, and
        // the redraw then numbers the former third entry 2.
        for (size_t i = 0; i < entries.size(); ++i)
            layout->addWidget(RepairFormParts::listedEntry(
                this, static_cast<int>(i) + 1, QString::fromStdString(entries[i]), [this, &entries, i] {
                    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                    // The button that was pressed goes with the redraw: not while its signal runs.
                    QMetaObject::invokeMethod(
                        this, &ZevaruvuTechnicalRepairReportScreen::redrawLists, Qt::QueuedConnection);
                }));
    };
    list(alarmsColumn_, alarms_);
    list(partsColumn_, parts_);
    // With five alarms listed, 5 < 5 is false and the button disappears; removing one brings it
    // back. The limit governs only adding, so a longer stored list is still shown in full.
    addAlarm_->setVisible(alarms_.size() < alarmLimit);
    addPart_->setVisible(parts_.size() < partLimit);
}

RepairReportData ZevaruvuTechnicalRepairReportScreen::entries() const
{
    Report report;
    columns_.readInto(report);
    // The dereference relies on readInto() having set every number column; an absent value here
    // would be undefined behaviour.
    for (Field column : numberFields_)
        report.*column = zevaruvu_report::doubleParse(*(report.*column));
    // The operator and the vessel stay null when not chosen; the other choices are stored empty.
    for (Field column : { &Report::manufacturer, &Report::trade, &Report::containerType, &Report::refrigerant,
             &Report::repairStatus, &Report::serviceReq })
        report.*column = (report.*column).value_or("");
    // The voyage comes from the constructor and has no field on the form.
    report.voyageNo = voyageNo_;
    report.displayAlarms = zevaruvu_report::joinDisplayAlarms(alarms_);
    report.partNumber = zevaruvu_report::joinPartNames(parts_);
    report.repairReportId = reportId();
    return report;
}

void ZevaruvuTechnicalRepairReportScreen::save()
{
    if (!beginSave())
        return;
    // Taken once per press; the store and the file name later work from this record, not from the
    // widgets.
    const RepairReportData record = entries();
    SqlHelperVoyage::PartBookings bookings;
    // With A and B booked and A, B and C listed, only C is passed on for booking.
    bookings.names = zevaruvu_report::namesAddedSince(parts_, bookedParts_);
    bookings.voyageNo = voyageNo_;
    // Both forms of the container number are handed over: the text of the form's field and the
    // number the screen was opened with.
    bookings.containerNoField = record.containerNo.value_or("");
    bookings.containerNumber = containerNumber_;
    bookings.make = record.manufacturer.value_or("");
    bookings.useStamp = DatePattern::stamp("dd-MM-yyyy hh:mm:ss").format(Clock::instance().now());
    // whenStored() wants a future of the bare id, so the names of parts that fell below zero
    // travel beside it. The vector is shared because both continuations run after save() has
    // returned.
    auto belowZero = std::make_shared<std::vector<std::string>>();
    QFuture<std::int64_t> id = SqlHelperVoyage::saveRepairReportWithBookings(record, bookings)
                                   .then([belowZero](const SqlHelperVoyage::SavedRepairReport& saved) {
                                       *belowZero = saved.belowZero;
                                       return saved.repairReportId;
                                   });
    // Further presses update this row and book only parts added from now on.
    whenStored<Report>(
        std::move(id), record, &Report::repairReportId, [this, booked = parts_, belowZero](const Report& stored) {
            // booked is the list as it was at the press. A part added while the save was running
            // is not in it and is booked by the next save. Until this point bookedParts_ keeps its
            // old value.
            bookedParts_ = booked;
            if (!belowZero->empty())
                CommonWidget::commonToast(QString::fromStdString(spares_exchange::belowZeroText(*belowZero)));
            generateExcel(stored);
        });
}

void ZevaruvuTechnicalRepairReportScreen::generateExcel(const RepairReportData& record)
{
    const RepairContactSettings contacts = LinkSettings::current().repairContacts;
    const std::string name
        = zevaruvu_workbook::fileName(record, DatePattern("dd.MM.yyyy").format(Clock::instance().now()));
    // The lambda owns copies of the record and the contacts, so later edits to the form or the
    // settings do not alter this workbook.
    exportWorkbook([record, contacts] { return zevaruvu_workbook::generateExcel(record, contacts); }, name);
}

#include "moc_zevaruvu_technical_repair_report_screen.cpp"
