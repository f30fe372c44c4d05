/*
 * Builds an edit form from one static table of captions and data members, and reads the same table
 * back on save, so a row added there is both shown and collected. Saving gathers the texts, stops
 * on a refused position, merges what was typed with the container the form was opened with, and
 * hands the result to the placement flow. The flow reports back through two callbacks, one for the
 * busy layer and one for the outcome. Only a written outcome leaves the form, by replacing the
 * navigator's pages with the home screen.
 */
#include "ui/containers/update_container_screen.h"

#include "kit/dialogs/navigator.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/filtering_text_input_formatter.h"
#include "logic/plan/container_placement.h"
#include "platform/core/trimmed_text.h"
#include "ui/containers/container_form_parts.h"
#include "ui/containers/container_screens_routes.h"
#include "ui/display_text.h"
#include "ui/plan/container_placement_flow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pointer to member lets one loop fill and read any field. The label is also the object name
// the field is found by, so labels must be unique across the table.
struct FieldSpec {
    const char* label;
    std::optional<std::string> DataInfo::*member;
    bool numeric;
};

// The form's rows, left to right.
const std::vector<std::vector<FieldSpec>>& fieldRows()
{
    using D = DataInfo;
    static const std::vector<std::vector<FieldSpec>> rows {
        { { "Name Of Cargo", &D::nameOfCargo, false } },
        { { "Container no.", &D::containerNumber, false } },
        { { "Port of Origin", &D::portOfOrigin, false }, { "Port of Destination", &D::portOfDestination, false } },
        { { "Cargo weight", &D::cargoWeightMt, false }, { "Type", &D::containerType, false } },
        { { "Temp", &D::temp, true }, { "Baroti", &D::baroti, false } },
        { { "Rh", &D::rh, false }, { "Co2", &D::c02, true }, { "O2", &D::o2, true } },
        { { "Vent cbm", &D::ventCbm, false }, { "IMO", &D::imo, false }, { "Class & UN", &D::classun, false } },
    };
    return rows;
}

} // namespace

UpdateContainerScreen::UpdateContainerScreen(DataInfo container, std::optional<VoyageModel> voyage, QWidget* parent)
    : FormScreenBase("UpdateContainerScreen", "Update Data", parent)
    , container_(std::move(container))
    , voyage_(std::move(voyage))
{
    for (const auto& specs : fieldRows()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        for (const auto& spec : specs) {
            CommonWidgetTextField::Options options;
            if (spec.numeric)
                options.inputFormatters = { FilteringTextInputFormatter::signedDecimal() };
            const QString label = spec.label;
            // The match is on the caption text: if a caption changes in the table it must change
            // here too, or the lock and the length limit silently stop applying.
            const bool fixedWithVoyage = label == "Container no." || label == "Baroti";
            if (label == "Baroti")
                options.maxLength = ContainerFormParts::positionLength;
            const bool locked = fixedWithVoyage && voyage_;
            CommonWidgetTextField* edit = createField(label, options, !locked);
            // The rule is appended to the editor's own sheet rather than set alone, which would
            // drop the rest of its styling.
            if (locked)
                edit->editor()->setStyleSheet(edit->editor()->styleSheet()
                    + QString("#commonTextField:disabled { color: %1; }")
                          .arg(ColorConst::secondaryTextColor(this).name()));
            edit->setText(displayText(container_.*spec.member));
            row->addWidget(edit, 1);
        }
        column_->addLayout(row);
    }
    connect(addFootButton("Save"), &QPushButton::clicked, this, &UpdateContainerScreen::save);
}

void UpdateContainerScreen::save()
{
    if (isBusy())
        return;
    DataInfo typed;
    // Every member named in the table gets a value, so a field left blank becomes an empty string
    // and not an absent one. That is why typed.baroti can be dereferenced below without a check.
    for (const auto& specs : fieldRows())
        for (const auto& spec : specs)
            typed.*spec.member = field(spec.label)->text().toStdString();
    // Checked before the flow starts, so a refusal leaves the form open with everything typed
    // still in it.
    if (const auto refusal = ContainerPlacement::positionRefusal(*typed.baroti)) {
        CommonWidget::commonToast(QString::fromStdString(*refusal));
        return;
    }
    // An absent stored position counts as equal to a blank field, and spaces typed around an
    // unchanged position do not make it a move.
    const bool samePosition = trimmedText(*typed.baroti) == container_.baroti.value_or("");
    ContainerPlacementFlow::Request request { ContainerPlacement::updatedContainer(container_, typed), container_.id,
        voyage_.has_value(), !samePosition };
    ContainerPlacementFlow::run(
        this, life_, std::move(request), [this](bool busy) { setBusy(busy); },
        [this](bool written) {
            // The flow ended without writing: the form stays for another try.
            if (!written)
                return;
            CommonWidget::commonToast("Container data update");
            // The form may have left the navigator's pages by the time the write ends; replacing
            // all pages then would take the user away from another screen.
            if (Navigator* navigator = Navigator::of(this); navigator && navigator->pages().contains(this))
                navigator->replaceAll(ContainerScreensRoutes::homeScreen(false, false));
        });
}

#include "moc_update_container_screen.cpp"
