#pragma once

#include "kit/widgets/common_widget_text_field.h"
#include "ui/containers/container_form_parts.h"
#include "ui/display_text.h"
#include "ui/repair_report/repair_form_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The text fields and choices of a repair form, each kept under the report column it shows, so that a
// stored report fills the form and the form gives the record to store. Member pointers have no order:
// lists, searched by column.
template <class Report> class RepairFormColumns {
public:
    using Field = std::optional<std::string> Report::*;

    // A row of a before-and-after table: its label and the two columns it shows.
    struct BeforeAfter {
        QString label;
        Field before;
        Field after;
    };

    CommonWidgetTextField* put(Field column, CommonWidgetTextField* field)
    {
        fields_.emplace_back(column, field);
        return field;
    }
    QComboBox* putChoice(Field column, QComboBox* choice)
    {
        choices_.emplace_back(column, choice);
        return choice;
    }

    CommonWidgetTextField* field(Field column) const
    {
        for (const auto& [member, widget] : fields_)
            if (member == column)
                return widget;
        return nullptr;
    }
    QComboBox* choice(Field column) const
    {
        for (const auto& [member, box] : choices_)
            if (member == column)
                return box;
        return nullptr;
    }
    const std::vector<std::pair<Field, QComboBox*>>& choices() const { return choices_; }

    // A captioned choice of `options` (none chosen) stored under `column`.
    QWidget* addChoice(RepairFormParts& parts, Field column, const QString& label,
        const std::vector<std::string>& options, const QString& hint = "Select")
    {
        QComboBox* box = putChoice(column, parts.choice(label, hint));
        RepairFormParts::fill(box, options);
        return parts.captioned(label, box);
    }

    // A table under `head` with a "Before Repair" and an "After Repair" field in each row.
    void addBeforeAfter(RepairFormParts& parts, const QString& head, const std::vector<BeforeAfter>& rows)
    {
        QGridLayout* table = parts.grid({ head, "Before Repair", "After Repair" });
        int r = 1;
        for (const BeforeAfter& row : rows) {
            table->addWidget(parts.rowLabel(row.label), r, 0);
            table->addWidget(put(row.before, parts.bareField(head + " " + row.label + " before")), r, 1);
            table->addWidget(put(row.after, parts.bareField(head + " " + row.label + " after")), r, 2);
            ++r;
        }
    }

    // Shows the report's texts in the fields (the choices are left to the form: each shows them its way).
    void showTexts(const Report& report) const
    {
        for (const auto& [column, widget] : fields_)
            widget->setText(displayText(report.*column));
    }
    // The fields' texts and the choices' values (absent while none is chosen) into `report`.
    void readInto(Report& report) const
    {
        for (const auto& [column, widget] : fields_)
            report.*column = widget->text().toStdString();
        for (const auto& [column, box] : choices_)
            report.*column = RepairFormParts::choiceText(box);
    }

private:
    std::vector<std::pair<Field, CommonWidgetTextField*>> fields_;
    std::vector<std::pair<Field, QComboBox*>> choices_;
};
