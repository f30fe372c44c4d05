#include "ui/repair_report/hapag_lloyd_reefer_report_screen.h"

#include "common/color_const.h"
#include "common/common_widget.h"
#include "common/common_widget_text_field.h"
#include "common/font_const_style.h"
#include "common/maersk_excel_drop_down.h"
#include "common/sql_helper_voyage.h"
#include "common/zevaruvu_repair_report_drop_down.h"
#include "logic/hapag_lloyd_workbook.h"
#include "platform/background_task.h"
#include "platform/clock.h"
#include "platform/date_time_picker.h"
#include "platform/link_settings.h"
#include "platform/loading_overlay.h"
#include "platform/toast.h"
#include "ui/container_form_parts.h"
#include "ui/download_file_dialog.h"
#include "ui/repair_report/repair_form_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Report = HapagReferReportModel;

class NumberFilter final : public TextInputFormatter {
public:
    void formatEditUpdate(const QString&, QString& newText, int& cursor) const override
    {
        newText = QString::fromStdString(hapag_report::numberFilter(newText.toStdString()));
        cursor = std::min<int>(cursor, static_cast<int>(newText.size()));
    }
};

void setChoice(QComboBox* choice, const std::optional<std::string>& value)
{
    choice->setCurrentIndex(value ? choice->findText(QString::fromStdString(*value)) : -1);
}

std::optional<std::string> choiceOf(const QComboBox* choice)
{
    if (choice->currentIndex() < 0)
        return std::nullopt;
    return choice->currentText().toStdString();
}

} // namespace

HapagLloydReeferReportScreen::HapagLloydReeferReportScreen(std::optional<TempDataModel> reading,
    std::optional<DataInfo> manifest, VoyageModel voyage, std::string containerNumber,
    std::optional<std::string> stowagePosition, QWidget* parent)
    : QWidget(parent)
    , reading_(std::move(reading))
    , manifest_(std::move(manifest))
    , voyage_(std::move(voyage))
    , containerNumber_(std::move(containerNumber))
    , stowagePosition_(std::move(stowagePosition))
{
    setObjectName("HapagLloydReeferReportScreen");
    build();
    getContainerWiseHapagData();
}

void HapagLloydReeferReportScreen::build()
{
    RepairFormParts parts(this);
    QVBoxLayout* column = parts.column();

    auto text = [&](Field column, const QString& label) { return put(column, parts.textField(label)); };
    auto number = [&](Field column, const QString& label) {
        CommonWidgetTextField::Options options;
        options.inputFormatters.push_back(std::make_shared<NumberFilter>());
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
    auto time = [&](Field column, const QString& label) {
        CommonWidgetTextField* field = parts.tapField(label, [this](CommonWidgetTextField* target) {
            DateTimePicker::instance().pickFormTime(this).then(this, [target](std::optional<QTime> picked) {
                if (picked)
                    target->setText(QString::fromStdString(hapag_report::timeText(picked->hour(), picked->minute())));
            });
        });
        return put(column, field);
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
    makeChoice_ = parts.choice("manufactureType", "Select status");
    for (const char* make : hapag_report::makes)
        makeChoice_->addItem(make);
    makeChoice_->setCurrentIndex(-1);
    parts.pair(text(&Report::manufacturer, "Manufacture"), parts.captioned("Type", makeChoice_));

    parts.heading("Alarms");
    const Field alarms[] = { &Report::displayAlarms, &Report::displayAlarms2, &Report::displayAlarms3,
        &Report::displayAlarms4, &Report::displayAlarms5 };
    for (int i = 0; i < 5; ++i)
        column->addWidget(text(alarms[i], QString("Display Alarms %1").arg(i + 1)));

    auto grid = [&](const QString& title, const QStringList& heads, const std::vector<QString>& rows,
                    const std::vector<std::vector<Field>>& columns, bool times = false) {
        parts.heading(title);
        QGridLayout* table = parts.grid(heads);
        for (size_t r = 0; r < rows.size(); ++r) {
            table->addWidget(parts.rowLabel(rows[r]), static_cast<int>(r) + 1, 0);
            for (size_t c = 0; c < columns[r].size(); ++c) {
                const QString name = rows[r] + " " + QString::number(c + 1);
                CommonWidgetTextField* cell = !times ? parts.bareField(name)
                    : r == 0                         ? date(columns[r][c], name)
                                                     : time(columns[r][c], name);
                if (!times)
                    put(columns[r][c], cell);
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
    grid("Current Draw", {}, { "Evap.1", "Evap.2", "Evap.3", "Compressor", "Condenser" },
        { { &Report::eVap11, &Report::eVap12, &Report::eVap13 }, { &Report::eVap21, &Report::eVap22, &Report::eVap23 },
            { &Report::eVap31, &Report::eVap32, &Report::eVap33 },
            { &Report::compressor1, &Report::compressor2, &Report::compressor3 },
            { &Report::condenser1, &Report::condenser2, &Report::condenser3 } });

    parts.heading("Status");
    statusChoice_ = parts.choice("repairStatus", "Select status");
    for (const std::string& status : ZevaruvuRepairReportDropDown::listOfRepairStatus())
        statusChoice_->addItem(QString::fromStdString(status));
    statusChoice_->setCurrentIndex(-1);
    column->addWidget(parts.captioned("Repair Status", statusChoice_));
    shoreChoice_ = parts.choice("shoreSvc", "Select");
    for (const char* option : hapag_report::shoreServiceOptions)
        shoreChoice_->addItem(option);
    shoreChoice_->setCurrentIndex(-1);
    column->addWidget(parts.captioned("Shore Svc.", shoreChoice_));
    CommonWidgetTextField::Options description;
    description.maxLines = 5;
    column->addWidget(put(&Report::description, parts.textField("Description", std::move(description))));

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
    parts.pair(text(&Report::signedBy, "Signed by"), date(&Report::signedDate, "Date"));

    saveButton_ = parts.footButton("Save & export to excel");
    saveButton_->setEnabled(false); // until the opening load has ended
    connect(saveButton_, &QPushButton::clicked, this, &HapagLloydReeferReportScreen::save);
    redrawParts();
}

void HapagLloydReeferReportScreen::getContainerWiseHapagData()
{
    // One continuation bound to the form: a form discarded before the answer never sees it.
    SqlHelperVoyage::getHapagLloydReeferReportDataContainerVise(containerNumber_)
        .then(this, [this](QFuture<std::vector<HapagReferReportModel>> answer) {
            try {
                const std::vector<HapagReferReportModel> rows = answer.result();
                if (!rows.empty()) {
                    reportId_ = rows.front().hapagLloydReportId;
                    showForm(hapag_report::fromStored(rows.front()));
                } else {
                    showForm({ hapag_report::prefill(reading_, manifest_, voyage_, containerNumber_, stowagePosition_),
                        hapag_report::fixedPartLines() });
                }
            } catch (const std::exception& error) {
                Toast::show(QString("The stored report could not be read: %1").arg(error.what()));
            }
            loaded_ = true;
            saveButton_->setEnabled(true);
            emit loadFinished();
        });
}

void HapagLloydReeferReportScreen::showForm(const hapag_report::LoadedForm& form)
{
    for (const auto& [column, widget] : fields_)
        widget->setText(ContainerFormParts::text(form.entries.*column));
    adviceTick_->setChecked(hapag_report::isTicked(form.entries.forAdviceRequired));
    sparesTick_->setChecked(hapag_report::isTicked(form.entries.forSpareParts));
    informationTick_->setChecked(hapag_report::isTicked(form.entries.forInformation));
    if (form.entries.manufactureType)
        setChoice(makeChoice_, form.entries.manufactureType);
    if (form.entries.repairStatus)
        setChoice(statusChoice_, form.entries.repairStatus);
    if (form.entries.shoreSvc)
        setChoice(shoreChoice_, form.entries.shoreSvc);
    lines_ = form.lines;
    RepairFormParts::setLabel(saveButton_, reportId_ ? "Update & export to excel" : "Save & export to excel");
    redrawParts();
}

void HapagLloydReeferReportScreen::redrawParts()
{
    RepairFormParts::clear(partsColumn_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        PartData& line = lines_[i];
        RepairFormParts::PartCard card = RepairFormParts::partCard(this, static_cast<int>(i) + 1, line,
            !hapag_report::isFixedPart(line), MaerskDropDown::quantityList(), MaerskDropDown::vesselOperatorList());
        connect(card.quantity, &QComboBox::activated, this,
            [this, i, box = card.quantity](int) { lines_[i].quantity = box->currentText().toStdString(); });
        connect(card.source, &QComboBox::activated, this,
            [this, i, box = card.source](int) { lines_[i].partsTakenFrom = box->currentText().toStdString(); });
        if (card.remove)
            connect(card.remove, &QPushButton::clicked, this, [this, i] {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                QMetaObject::invokeMethod(this, &HapagLloydReeferReportScreen::redrawParts, Qt::QueuedConnection);
            });
        partsColumn_->addWidget(card.widget);
    }
}

HapagReferReportModel HapagLloydReeferReportScreen::entries() const
{
    Report report;
    for (const auto& [column, widget] : fields_)
        report.*column = widget->text().toStdString();
    report.manufactureType = choiceOf(makeChoice_);
    report.repairStatus = choiceOf(statusChoice_);
    report.shoreSvc = choiceOf(shoreChoice_);
    report.forAdviceRequired = hapag_report::tickValue(adviceTick_->isChecked());
    report.forSpareParts = hapag_report::tickValue(sparesTick_->isChecked());
    report.forInformation = hapag_report::tickValue(informationTick_->isChecked());
    return report;
}

void HapagLloydReeferReportScreen::save()
{
    if (!loaded_ || !guard_.begin())
        return;
    LoadingOverlay::setBusy(this, true);
    HapagReferReportModel record = hapag_report::recordToStore(entries(), lines_, reportId_);
    if (reportId_) {
        SqlHelperVoyage::updateHapagLloydReport(record)
            .then(this, [this, record](int) { generateExcel(record); })
            .onFailed(this, [this](const std::exception& error) {
                saveFailed(QString("The report could not be saved: %1").arg(error.what()));
            });
    } else {
        SqlHelperVoyage::createHapagLloydReport(record)
            .then(this,
                [this, record](std::int64_t id) mutable {
                    // Further presses update this row instead of adding another one.
                    reportId_ = id;
                    record.hapagLloydReportId = id;
                    RepairFormParts::setLabel(saveButton_, "Update & export to excel");
                    generateExcel(record);
                })
            .onFailed(this, [this](const std::exception& error) {
                saveFailed(QString("The report could not be saved: %1").arg(error.what()));
            });
    }
}

void HapagLloydReeferReportScreen::generateExcel(const HapagReferReportModel& record)
{
    const std::vector<PartData> lines = lines_;
    const RepairContactSettings contacts = LinkSettings::current().repairContacts;
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::instance().now().time_since_epoch()).count());
    const std::string name
        = hapag_workbook::fileName(now.toString("dd-MM-yyyy").toStdString(), now.toMSecsSinceEpoch());
    runInBackground([record, lines, contacts] { return hapag_workbook::generateExcel(record, lines, contacts); })
        .then(this, [name](std::vector<char> bytes) { return CommonWidget::downLoadFile(bytes, name); })
        .unwrap()
        .then(this,
            [this](std::string path) {
                guard_.end();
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

void HapagLloydReeferReportScreen::saveFailed(const QString& cause)
{
    guard_.end();
    LoadingOverlay::setBusy(this, false);
    Toast::show(cause);
}

CommonWidgetTextField* HapagLloydReeferReportScreen::put(Field column, CommonWidgetTextField* field)
{
    fields_.emplace_back(column, field);
    return field;
}

CommonWidgetTextField* HapagLloydReeferReportScreen::field(Field column) const
{
    for (const auto& [member, widget] : fields_)
        if (member == column)
            return widget;
    return nullptr;
}
