#pragma once

#include "kit/widgets/common_widget_text_field.h"
#include "models/part_data.h"

#include <QColor>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The building blocks the repair forms share: a scrolling column, section headings, labelled and bare
// fields, side-by-side pairs, tables of fields, choices with a hint, ticks and the part cards.
class RepairFormParts {
public:
    explicit RepairFormParts(QWidget* form);

    QVBoxLayout* column() const { return column_; }

    void heading(const QString& text);
    QLabel* caption(const QString& text);
    CommonWidgetTextField* textField(const QString& label, CommonWidgetTextField::Options options = {});
    // Not typed into: a tap runs `onTap` (the date and time fields).
    CommonWidgetTextField* tapField(const QString& label, std::function<void(CommonWidgetTextField*)> onTap);
    // A date picked from the picker, shown as "dd/MM/yyyy".
    CommonWidgetTextField* dateField(const QString& label);
    // Shows its text and takes no typing (the unit number).
    CommonWidgetTextField* fixedField(const QString& label);
    // A field without a label of its own (the cells of a table of fields).
    CommonWidgetTextField* bareField(const QString& name);
    QCheckBox* tick(const QString& caption);
    QComboBox* choice(const QString& objectName, const QString& hint);
    // Places `picker` hidden in the column, to be shown by an add button; a choice hides it again and hands
    // the chosen index to `onChosen`.
    QComboBox* hiddenPicker(QComboBox* picker, std::function<void(int)> onChosen);
    QWidget* captioned(const QString& label, QWidget* field);
    // Two widgets beside each other, half the width each.
    void pair(QWidget* left, QWidget* right);
    // Widgets beside each other in equal widths.
    void row(const std::vector<QWidget*>& widgets);
    // A table whose first row holds `heads` (none: no head row); rows are added by the caller from row 1.
    QGridLayout* grid(const QStringList& heads);
    QLabel* rowLabel(const QString& text);
    // "Part Details" with the round add button (named `buttonName`) at its right.
    QWidget* addRow(const QString& text, std::function<void()> onAdd, const QString& buttonName = "addPart");
    QPushButton* footButton(const QString& text);

    struct PartCard {
        QWidget* widget;
        QComboBox* quantity;
        QComboBox* source;
        QPushButton* remove; // null when the line cannot be removed
    };
    static PartCard partCard(QWidget* form, int position, const PartData& line, bool removable,
        const std::vector<std::string>& quantities, const std::vector<std::string>& sources);
    // One entry of a listed column ("1. text" on one line, cut with an ellipsis) with the red remove
    // button at its right.
    static QWidget* listedEntry(QWidget* form, int position, const QString& text, std::function<void()> onRemove);
    // Makes `options` the choice's items, none chosen.
    static void fill(QComboBox* choice, const std::vector<std::string>& options);
    // Shows `value` as the choice; a value that is not among the options is added, so a stored text is
    // neither hidden nor lost on the next save. Nothing clears the choice.
    static void showChoice(QComboBox* choice, const std::optional<std::string>& value);
    // The choice's text, nothing while none is chosen.
    static std::optional<std::string> choiceText(const QComboBox* choice);
    // Fills the choice's box with `color` (none: the look's own).
    static void fillChoice(QComboBox* choice, const std::optional<QColor>& color);
    // Deletes every widget of the layout.
    static void clear(QVBoxLayout* layout);

private:
    QWidget* form_;
    QVBoxLayout* column_;
};
