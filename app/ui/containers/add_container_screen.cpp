/*
 * Shows a form for one hand-entered container and passes the typed values on to the placement
 * flow. The constructor registers the fields under their labels, and the other methods fetch them
 * by those same labels. Save checks the required fields, copies the texts into a DataInfo, stops
 * on a refusal and otherwise starts the flow. The form closes once the flow reports that the
 * container was written.
 */
#include "ui/containers/add_container_screen.h"

#include "kit/widgets/common_widget.h"
#include "kit/widgets/filtering_text_input_formatter.h"
#include "kit/widgets/upper_case_text_formatter.h"
#include "logic/plan/container_placement.h"
#include "ui/containers/container_form_parts.h"
#include "ui/plan/container_placement_flow.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The returned check is run after this call has ended, so it holds its own copy of the message.
// Only empty text fails; a single space counts as entered.
CommonWidgetTextField::Validator required(const QString& message)
{
    return [message](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return message;
        return std::nullopt;
    };
}

} // namespace

AddContainerScreen::AddContainerScreen(std::optional<VoyageModel> voyage, QWidget* parent)
    : FormScreenBase("AddContainerScreen", "Add Container Form", parent)
    , voyage_(std::move(voyage))
{
    const auto upper = std::make_shared<const UpperCaseTextFormatter>();
    CommonWidgetTextField::Options ports;
    ports.inputFormatters = { upper };
    CommonWidgetTextField::Options number;
    number.inputFormatters = { FilteringTextInputFormatter::lettersAndDigits(), upper };
    number.validator = required("Please enter Container number");
    CommonWidgetTextField::Options temperature;
    temperature.inputFormatters = { FilteringTextInputFormatter::signedDecimal() };
    CommonWidgetTextField::Options position;
    position.inputFormatters = { FilteringTextInputFormatter::digitsOnly() };
    position.maxLength = ContainerFormParts::positionLength;
    position.validator = required("Please enter Baroti");

    addField("Name Of Cargo (Optional)");
    addField("Port of Origin (Optional)", ports);
    addField("Port of Destination (Optional)", ports);
    addField("Container No. *", number);
    addField("Cargo Weight (Optional)");
    addField("Type (Optional)");
    addField("Temp (Optional)", temperature);
    addField("Baroti *", position);
    addField("Class & UN (Optional)");
    // The two required fields are checked again on each text change, but not before the first
    // Save, so a fresh form does not complain while it is being filled. A label changed here must
    // also change in addField, validateRequired and save.
    for (const char* label : { "Container No. *", "Baroti *" })
        if (auto* edit = qobject_cast<QLineEdit*>(field(label)->editor()))
            connect(edit, &QLineEdit::textChanged, this, [this] {
                if (validating_)
                    validateRequired();
            });
    connect(addFootButton("Save"), &QPushButton::clicked, this, &AddContainerScreen::save);
}

// Runs both checks even when the first one fails, so neither field is skipped. The outcome is not
// used here: save leaves the decision to addRefusal.
void AddContainerScreen::validateRequired()
{
    field("Container No. *")->validate();
    field("Baroti *")->validate();
}

void AddContainerScreen::save()
{
    if (isBusy())
        return;
    validating_ = true;
    validateRequired();
    DataInfo typed;
    // Every text is assigned, so a blank optional field becomes an empty string, not an absent
    // value. The two dereferences in the refusal check below rely on this.
    typed.nameOfCargo = field("Name Of Cargo (Optional)")->text().toStdString();
    typed.portOfOrigin = field("Port of Origin (Optional)")->text().toStdString();
    typed.portOfDestination = field("Port of Destination (Optional)")->text().toStdString();
    typed.containerNumber = field("Container No. *")->text().toStdString();
    typed.cargoWeightMt = field("Cargo Weight (Optional)")->text().toStdString();
    typed.containerType = field("Type (Optional)")->text().toStdString();
    typed.temp = field("Temp (Optional)")->text().toStdString();
    typed.baroti = field("Baroti *")->text().toStdString();
    typed.classun = field("Class & UN (Optional)")->text().toStdString();
    if (const auto refusal = ContainerPlacement::addRefusal(*typed.containerNumber, *typed.baroti)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        return;
    }
    // The request tells whether there is a voyage, not which one.
    ContainerPlacementFlow::Request request { ContainerPlacement::newContainer(typed), std::nullopt,
        voyage_.has_value(), true };
    ContainerPlacementFlow::run(
        this, life_, std::move(request), [this](bool busy) { setBusy(busy); },
        [this](bool written) {
            // Nothing was written, so the form stays open with the typed values still in it.
            if (!written)
                return;
            CommonWidget::commonToast("Container added");
            closeForm();
        });
}

#include "moc_add_container_screen.cpp"
