/*
 * Shows one container's stowage values, looks the container up in the reefer manifest and offers a
 * reading form and action buttons. The form texts live in form_, apart from the widgets, so they
 * can be filled before any field exists; the fields copy their text from it when built and write
 * edits back. The manifest answer decides the layout: a found row gives two columns and opens the
 * form, otherwise the stowage values stand alone. After a change of state, redraw brings
 * visibility and captions in line with the members.
 */
#include "ui/containers/container_info_screen.h"

#include "common/store/sql_helper_voyage.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/filtering_text_input_formatter.h"
#include "logic/containers/reading_numbers.h"
#include "platform/settings/keys/bay_view_keys.h"
#include "platform/settings/keys/import_keys.h"
#include "platform/settings/keys/temp_report_keys.h"
#include "platform/settings/preferences_store.h"
#include "ui/containers/container_form_parts.h"
#include "ui/display_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

using F = ReadingField;

// The form's five lines; the "?" of the alarm-code search ends the fourth.
const std::vector<std::vector<F>>& formLines()
{
    static const std::vector<std::vector<F>> lines { { F::setTemp, F::loadingTemp, F::freshAir },
        { F::deliveryAirTemp, F::returnAirTemp }, { F::co2Set, F::co2Actual, F::o2Set, F::o2Actual },
        { F::ca, F::ct, F::errorCode }, { F::commodity, F::remark } };
    return lines;
}

// A missing setting and an empty one both come back as an empty list, so callers need not tell
// them apart.
std::vector<std::string> storedList(PreferenceKey key)
{
    auto list = PreferencesStore::instance().getStringList(key);
    return list && !list->empty() ? *list : std::vector<std::string> {};
}

QHBoxLayout* line(QVBoxLayout* into)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    into->addLayout(row);
    return row;
}

// Shortens a long text with dots at 220 pixels, so that one cargo name cannot widen its whole
// column. The tooltip keeps the full text.
QLabel* ellipsised(const std::optional<std::string>& value)
{
    auto* label = new QLabel;
    label->setObjectName("cargoName");
    label->setStyleSheet(FontConstStyle::valueStyle(label).styleSheet());
    const QString text = displayText(value);
    label->setToolTip(text);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, 220));
    label->setMinimumWidth(60);
    return label;
}

} // namespace

// The order matters. The page, the form area and the buttons must exist, and the stored lists must
// be read, before the manifest lookup starts, because its continuation builds the layout and calls
// redraw, which use all of them.
ContainerInfoScreen::ContainerInfoScreen(DataInfo container, std::optional<TempDataModel> storedReading,
    std::optional<bool> reportClosed, std::optional<VoyageModel> voyage, std::optional<std::string> reportDate,
    std::optional<std::string> reportTime, QWidget* parent)
    : QWidget(parent)
    , container_(std::move(container))
    , storedReading_(std::move(storedReading))
    , reportClosed_(reportClosed != std::optional<bool>(false))
    , voyage_(std::move(voyage))
    , reportDate_(std::move(reportDate))
    , reportTime_(std::move(reportTime))
{
    setObjectName("ContainerInfoScreen");
    // For container ABCU1234567 at position 010682 the title reads "ABCU1234567 - 010682". A
    // missing part is left blank around the dash.
    column_ = ContainerFormParts::page(
        this, QString::fromStdString(container_.containerNumber.value_or("") + " - " + container_.baroti.value_or("")));
    // An empty holder that keeps the form's place above the buttons; reportForm fills it later.
    formArea_ = new QWidget;
    formArea_->setObjectName("readingForm");
    column_->addWidget(formArea_);
    buildButtons();
    column_->addStretch(1);

    getFileName();
    // The stored values go into the form texts before the manifest lookup is issued: its answer may
    // come back before that call returns, and the prefill and the form built from it must find them.
    if (storedReading_)
        fillFromStoredReading(form_, *storedReading_, container_);
    getExcelDataFromDatabase();
    if (needsLoadingTempLookup(storedReading_))
        lookUpLoadingTemp();
    // Sets the first captions and visibility without waiting for the lookups. Their answers need
    // no particular order against this call, since redraw derives everything from the members.
    redraw();
}

CustomTextFormField* ContainerInfoScreen::formField(ReadingField field) const
{
    return fields_[size_t(field)];
}

// Finds a button by its object name, which stays the same while the caption changes: "saveReading"
// may read "Enter Temp Data", "Update" or "Save". An unknown name gives nullptr.
QPushButton* ContainerInfoScreen::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

// Reads the three lists from the preferences into members. redraw uses the manifest files and the
// highlighted containers from these copies, so a later change in the store shows up only after the
// copies are refreshed.
void ContainerInfoScreen::getFileName()
{
    manifestFiles_ = storedList(PreferenceKeys::excelFileName);
    highlighted_ = storedList(PreferenceKeys::highlightContainerList);
    reportHeader_ = storedList(PreferenceKeys::newReportData);
}

// Searches the manifest with the normalised container number and finishes the start-up in the
// continuation. Both outcomes clear the busy state and build the information part; only a found
// row opens the form.
void ContainerInfoScreen::getExcelDataFromDatabase()
{
    setBusy(true);
    SqlHelperVoyage::getExcelFileDataTable2(normalisedContainerNumber(container_.containerNumber.value_or("")))
        .then(life_.context(), life_([this](std::optional<DataInfo> row) {
            // The flag and the row are set before buildInfo, which chooses the layout by the flag
            // and then reads the row.
            manifestFound_ = row.has_value();
            manifestRow_ = std::move(row);
            setBusy(false);
            buildInfo();
            if (manifestFound_) {
                formOpen_ = true;
                // The prefill comes before reportForm, because the fields take their first text
                // from form_ while they are being built.
                applyManifestPrefill(form_, *manifestRow_, storedReading_);
                reportForm();
            } else {
                // No field has to exist for this: the values wait in form_ until the form is
                // built.
                applyStowagePrefill(form_, container_, storedReading_);
            }
            redraw();
        }))
        .onFailed(life_.context(), life_([this](const std::exception& error) {
            // A failed lookup is treated as no manifest row: manifestFound_ is still false, so the
            // stowage layout is built and the form is not opened. The stowage prefill is skipped
            // here.
            setBusy(false);
            buildInfo();
            redraw();
            CommonWidget::commonToast(QString::fromUtf8(error.what()));
        }));
}

void ContainerInfoScreen::lookUpLoadingTemp()
{
    SqlHelperVoyage::getLoadingTempDataContainerVise(container_.containerNumber)
        .then(life_.context(), life_([this](std::optional<std::optional<std::string>> loadingTemp) {
            // The answer is an optional inside an optional. Whether the outer or the inner one is
            // empty, the field gets empty text; otherwise it gets the stored temperature.
            setFormText(F::loadingTemp, loadingTemp ? loadingTemp->value_or("") : std::string());
        }))
        .onFailed(life_.context(),
            life_([](const std::exception& error) { CommonWidget::commonToast(QString::fromUtf8(error.what())); }));
}

// Writes to form_ first and then to the field, if there is one. A lookup may therefore answer
// before or after the form is built: a field built later picks the text up from form_.
void ContainerInfoScreen::setFormText(ReadingField field, const std::string& text)
{
    form_[field] = text;
    if (CustomTextFormField* edit = formField(field))
        edit->setText(QString::fromStdString(text));
}

void ContainerInfoScreen::setBusy(bool busy)
{
    busy_ = busy;
    CommonWidget::loadingWidget(this, busy);
}

// Builds the information part once and puts it at the top of the column, above the form area. A
// later call changes nothing, so manifestFound_ must be settled before the first one.
void ContainerInfoScreen::buildInfo()
{
    if (info_)
        return;
    info_ = manifestFound_ ? manifestLayout() : stowageLayout();
    column_->insertWidget(0, info_);
}

// Shows the stowage values alone: the cargo name on a line of its own, then three lines of three
// values in equal widths.
QWidget* ContainerInfoScreen::stowageLayout()
{
    using Parts = ContainerFormParts;
    const DataInfo& c = container_;
    auto* box = new QWidget;
    box->setObjectName("stowageLayout");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    line(layout)->addWidget(Parts::commonText("NAME OF CARGO.", c.nameOfCargo));
    const std::vector<std::vector<std::pair<const char*, std::optional<std::string>>>> lines {
        { { "POL", c.portOfOrigin }, { "POD", c.portOfDestination }, { "MT", c.cargoWeightMt } },
        { { "TYPE", c.containerType }, { "TEMP.", c.temp }, { "Vent", c.ventCbm } },
        { { "Rh.", c.rh }, { "CO2.", c.c02 }, { "O2.", c.o2 } },
    };
    for (const auto& entries : lines) {
        QHBoxLayout* row = line(layout);
        for (const auto& [caption, value] : entries)
            row->addWidget(Parts::commonText(caption, value), 1);
    }
    return box;
}

// Places the stowage values on the left and the manifest's on the right, row by row, for
// comparison. manifestRow_ must hold a row, which buildInfo ensures by calling this only when
// manifestFound_ is set.
QWidget* ContainerInfoScreen::manifestLayout()
{
    const DataInfo& c = container_;
    const DataInfo& m = *manifestRow_;
    auto* box = new QWidget;
    box->setObjectName("manifestLayout");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Puts several captioned values side by side in one grid cell, so that a row takes one cell
    // per side however many values it has.
    auto pair = [](std::vector<std::pair<const char*, std::optional<std::string>>> entries) {
        auto* cell = new QWidget;
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (const auto& [caption, value] : entries)
            row->addWidget(ContainerFormParts::commonText(caption, value), 1);
        return cell;
    };
    // Sits outside the form but writes straight into form_, as the form's fields do.
    defrostBox_ = new QCheckBox("Defrost");
    defrostBox_->setObjectName("defrostBox");
    defrostBox_->setChecked(form_.defrost);
    connect(defrostBox_, &QCheckBox::toggled, this, [this](bool on) { form_.defrost = on; });
    auto* heading = new QLabel("From reefer manifest");
    heading->setStyleSheet(FontConstStyle::fieldLabelStyle(heading).styleSheet());
    // Fills the manifest side of the MT and TYPE row with empty values, which keeps the two sides
    // level.
    const std::optional<std::string> none;
    const std::vector<std::pair<QWidget*, QWidget*>> rows {
        { defrostBox_, heading },
        { ellipsised(c.nameOfCargo), ellipsised(m.nameOfCargo) },
        { pair({ { "POL", c.portOfOrigin }, { "POD", c.portOfDestination } }),
            pair({ { "POL", m.portOfOrigin }, { "POD", m.portOfDestination } }) },
        { pair({ { "MT", c.cargoWeightMt }, { "TYPE", c.containerType } }),
            pair({ { "MT", none }, { "TYPE", none } }) },
        { pair({ { "TEMP.", formatTempVal(c.temp.value_or("")) }, { "Vent", c.ventCbm }, { "CA", c.CA } }),
            pair({ { "TEMP.", m.temp }, { "Vent", m.ventCbm }, { "CA", m.CA } }) },
        { pair({ { "Rh.", c.rh }, { "CO2.", c.c02 }, { "O2.", c.o2 } }),
            pair({ { "Rh.", m.rh }, { "CO2.", m.c02 }, { "O2.", m.o2 } }) },
    };
    for (int i = 0; i < int(rows.size()); ++i) {
        grid->addWidget(rows[size_t(i)].first, i, 0);
        grid->addWidget(rows[size_t(i)].second, i, 2);
    }
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setStyleSheet(QString("color: %1;").arg(ColorConst::greyColor(this).name()));
    // The line stands in the middle column and spans all rows. With the six rows above it runs
    // from row 0 through row 5.
    grid->addWidget(rule, 0, 1, int(rows.size()), 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

// Creates the fields in the order of formLines and records each one in fields_ under its enum
// value. A second call returns at once, since the filled first slot shows that the form exists.
void ContainerInfoScreen::reportForm()
{
    if (fields_[0])
        return;
    auto* layout = new QVBoxLayout(formArea_);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(10);
    for (const auto& fieldsOfLine : formLines()) {
        QHBoxLayout* row = line(layout);
        for (F field : fieldsOfLine) {
            CustomTextFormField::Options options;
            // Numeric fields accept a signed decimal as input; the others take free text.
            if (isNumericReadingField(field)) {
                options.keyboardType = CustomTextFormField::KeyboardType::signedDecimal;
                options.inputFormatters = { FilteringTextInputFormatter::signedDecimal() };
            }
            // Enter in a field saves directly, just as the save button does while the form is
            // open.
            options.onFieldSubmitted = [this](const QString&) { saveContainerInfo(); };
            auto* edit = new CustomTextFormField(true, options);
            edit->setObjectName(readingFieldCaption(field));
            // The text is set before the change signal is connected, so this first fill is not
            // written back to form_. From then on form_ follows the field, and saving can read the
            // texts without asking the widgets.
            edit->setText(QString::fromStdString(form_[field]));
            connect(edit, &CustomTextFormField::textChanged, this,
                [this, field](const QString& text) { form_[field] = text.toStdString(); });
            fields_[size_t(field)] = edit;
            QWidget* captioned = ContainerFormParts::captioned(readingFieldCaption(field), edit);
            // All fields but the error code go straight into the line. The error code shares its
            // place with the search button, so that the pair takes the same stretch as a single
            // field.
            if (field != F::errorCode) {
                row->addWidget(captioned, 1);
                continue;
            }
            auto* withHelp = new QWidget;
            auto* helpRow = new QHBoxLayout(withHelp);
            helpRow->setContentsMargins(0, 0, 0, 0);
            helpRow->addWidget(captioned, 1);
            auto* help = new QPushButton("?");
            help->setObjectName("alarmCodeHelp");
            help->setToolTip("Search alarm codes");
            help->setProperty("buttonStyle", "icon");
            help->setFixedSize(40, 40);
            connect(help, &QPushButton::clicked, this, &ContainerInfoScreen::openAlarmCodeSearch);
            // Aligned to the bottom, the button stands beside the input and not beside the caption
            // above it.
            helpRow->addWidget(help, 0, Qt::AlignBottom);
            helpRow->setSpacing(6);
            row->addWidget(withHelp, 1);
        }
    }
}

// Creates the three button lines in the column. The first sits in a widget of its own, editLine_,
// so that redraw can hide the line as a whole; buttons whose caption or visibility changes are
// kept in members.
void ContainerInfoScreen::buildButtons()
{
    auto make = [this](const QString& text, const char* name, std::function<void()> action) {
        auto* button = new QPushButton(text);
        button->setObjectName(name);
        button->setMinimumHeight(46);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QPushButton::clicked, this, std::move(action));
        return button;
    };
    editLine_ = new QWidget;
    auto* second = new QHBoxLayout(editLine_);
    second->setContentsMargins(0, 0, 0, 0);
    updateDataButton_ = make("Update Data", "updateData", [this] { openUpdateContainer(); });
    second->addWidget(updateDataButton_);
    second->addWidget(make("Move Container", "moveContainer", [this] { moveContainerPopup(); }));
    second->addWidget(make("Delete Container", "deleteContainer", [this] { deleteContainerPopup(); }));
    column_->addWidget(editLine_);

    auto* third = new QHBoxLayout;
    third->addWidget(make("Create Repair Report", "createRepairReport", [this] { openRepairReport(); }));
    third->addWidget(make("View\nHistory", "viewHistory", [this] { openHistory(); }));
    // What the button does is decided at the click, not here: with the form open it saves,
    // otherwise it goes to enterTempData.
    saveButton_ = make("Enter Temp\nData", "saveReading", [this] {
        if (formOpen_)
            saveContainerInfo();
        else
            enterTempData();
    });
    third->addWidget(saveButton_);
    column_->addLayout(third);

    auto* fourth = new QHBoxLayout;
    fourth->addWidget(make("Additional Loading Info", "additionalLoadingInfo", [this] { openAdditionalInfo(); }));
    highlightButton_ = make("Highlight Box", "highlightBox", [this] { toggleHighlight(); });
    fourth->addWidget(highlightButton_);
    column_->addLayout(fourth);
}

// Can be called at any time after buildButtons, as often as needed, since it reads the members and
// changes none of the lists or flags.
void ContainerInfoScreen::redraw()
{
    formArea_->setVisible(formOpen_);
    editLine_->setVisible(formOpen_);
    // This button lies inside editLine_, so it is seen only when the form is open and no manifest
    // file is recorded.
    updateDataButton_->setVisible(manifestFiles_.empty());
    // A closed form gives "Enter Temp Data" whether or not a reading is stored; with the form
    // open, a stored reading gives "Update" and none gives "Save".
    saveButton_->setText(!formOpen_ ? "Enter Temp\nData" : storedReading_ ? "Update" : "Save");
    const std::string& number = container_.containerNumber.value_or("");
    // The number must match a list entry exactly. The caption names what a click would do, so a
    // highlighted container shows "Unhighlight Box".
    const bool marked = std::find(highlighted_.begin(), highlighted_.end(), number) != highlighted_.end();
    highlightButton_->setText(marked ? "Unhighlight Box" : "Highlight Box");
    // The box is created before the manifest prefill runs, so its mark is set again here from
    // form_. It does not exist in the stowage layout.
    if (defrostBox_)
        defrostBox_->setChecked(form_.defrost);
}

#include "moc_container_info_screen.cpp"
