/*
 * Keeps the part lines of a form and draws one card for each. The list is the source of truth: a
 * catalogue pick or a removal changes it and then rebuilds the cards, while the choices on a card
 * write straight into their line without a redraw.
 */
#include "ui/repair_report/repair_part_lines.h"

#include "common/catalogues/maersk_excel_drop_down.h"
#include "logic/repair_report/hapag_lloyd_report_rules.h"
#include "ui/repair_report/repair_form_parts.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

// The handlers hold `this`, so the object must stay at its address while the form can still send
// signals.
RepairPartLines::RepairPartLines(RepairFormParts& parts, QWidget* form, std::function<bool(const PartData&)> removable)
    : form_(form)
    , removable_(std::move(removable))
{
    std::vector<std::string> names;
    // A nameless entry still gets a row, which keeps picker row and catalogue index equal.
    for (const PartData& entry : MaerskDropDown::partDataList())
        names.push_back(entry.partName.value_or(""));
    picker_ = parts.choice("partPicker", "Select");
    RepairFormParts::fill(picker_, names);
    parts.column()->addWidget(parts.addRow("Part Details", [this] { picker_->show(); }));
    parts.hiddenPicker(picker_, [this](int index) {
        lines_.push_back(hapag_report::lineFromCatalogue(MaerskDropDown::partDataList().at(index)));
        redraw();
    });
    column_ = new QVBoxLayout;
    column_->setSpacing(6);
    parts.column()->addLayout(column_);
}

void RepairPartLines::show(std::vector<PartData> lines)
{
    lines_ = std::move(lines);
    redraw();
}

// Each card's handlers remember an index, so any change in the number of lines needs fresh cards.
// Removing index 1 of A, B, C leaves C at index 1, and its new card is numbered 2.
void RepairPartLines::redraw()
{
    RepairFormParts::clear(column_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        RepairFormParts::PartCard card = RepairFormParts::partCard(form_, static_cast<int>(i) + 1, lines_[i],
            removable_(lines_[i]), MaerskDropDown::quantityList(), MaerskDropDown::vesselOperatorList());
        QObject::connect(card.quantity, &QComboBox::activated, form_,
            [this, i, box = card.quantity](int) { lines_[i].quantity = box->currentText().toStdString(); });
        QObject::connect(card.source, &QComboBox::activated, form_,
            [this, i, box = card.source](int) { lines_[i].partsTakenFrom = box->currentText().toStdString(); });
        if (card.remove)
            QObject::connect(card.remove, &QPushButton::clicked, form_, [this, i] {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                // The pressed button goes with the redraw: not while its signal runs.
                QMetaObject::invokeMethod(
                    form_, [this] { redraw(); }, Qt::QueuedConnection);
            });
        column_->addWidget(card.widget);
    }
}
