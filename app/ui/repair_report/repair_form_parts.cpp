/*
 * Builds the widgets of a repair form into one scrolling column. Headings, ticks, rows, tables,
 * hidden pickers and the foot button go into the column as soon as they are made, so the order of
 * the calls is the order on screen. Fields, captions, choices and add rows are only returned, and
 * the caller places them, usually through a row or a table. The static helpers keep no state: they
 * build cards and entries for lists that are redrawn, and they move values between choices and
 * optional texts, with index -1 standing for "nothing chosen".
 */
#include "ui/repair_report/repair_form_parts.h"

#include "kit/dialogs/date_time_picker.h"
#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "kit/look/material_icons.h"
#include "kit/widgets/button_text.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/containers/container_form_parts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The radius of 14 is half the 28-pixel side, which turns the square into a circle; a new size has
// to change the fixed size, the four bounds and the radius together. The button has no parent
// until a layout takes it.
QPushButton* roundButton(const QString& icon, const QColor& fill, const QString& objectName)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setIcon(MaterialIcons::icon(icon, ColorConst::onBlueColor(), 18));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    // The theme's buttons are at least 116 by 44: a round one sets its own bounds.
    button->setStyleSheet(QString("QPushButton { border-radius: 14px; background: %1; padding: 0; min-width: 28px; "
                                  "max-width: 28px; min-height: 28px; max-height: 28px; }")
                              .arg(fill.name()));
    return button;
}

} // namespace

// Gives the form its outer layout, so the form must not have a layout yet. Later additions go to
// the inner scrolled column, not to this outer one.
RepairFormParts::RepairFormParts(QWidget* form)
    : form_(form)
{
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    column_ = AccountFormParts::scrollColumn(outer, 0);
    column_->setContentsMargins(16, 8, 16, 16);
    column_->setSpacing(8);
}

void RepairFormParts::heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName("sectionHeading");
    label->setFont(FontConstStyle::sectionTitleStyle());
    column_->addSpacing(6);
    column_->addWidget(label);
}

QLabel* RepairFormParts::caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(FontConstStyle::fieldLabelStyle(form_).styleSheet());
    return label;
}

// The label doubles as the object name, by which the field can be looked up; two fields with the
// same label in one form would share that name.
CommonWidgetTextField* RepairFormParts::textField(const QString& label, CommonWidgetTextField::Options options)
{
    auto* field = new CommonWidgetTextField(label, true, ContainerFormParts::fieldSpacingHeight, std::move(options));
    field->setObjectName(label);
    return field;
}

// Read-only stops typing but not setText, so the tap handler can still fill the field it is
// handed. The tap is attached to the editor whatever its type; the read-only state and the hand
// cursor need a line edit.
CommonWidgetTextField* RepairFormParts::tapField(
    const QString& label, std::function<void(CommonWidgetTextField*)> onTap)
{
    CommonWidgetTextField* field = textField(label);
    if (auto* edit = qobject_cast<QLineEdit*>(field->editor())) {
        edit->setReadOnly(true);
        edit->setCursor(Qt::PointingHandCursor);
    }
    ContainerFormParts::onTap(field->editor(), [field, onTap] { onTap(field); });
    return field;
}

// A picker closed without a date leaves the old text standing. The form is the context of the
// continuation, so an answer that comes after the form is gone is dropped and never touches the
// field. 5 March 2024 is shown as "05/03/2024".
CommonWidgetTextField* RepairFormParts::dateField(const QString& label)
{
    QWidget* form = form_;
    return tapField(label, [form](CommonWidgetTextField* target) {
        DateTimePicker::instance().pickFormDate(form).then(form, [target](std::optional<QDate> picked) {
            if (picked)
                target->setText(picked->toString("dd/MM/yyyy"));
        });
    });
}

CommonWidgetTextField* RepairFormParts::fixedField(const QString& label)
{
    // A value the officer reads, not a control waiting for input: read-only, so it reads as clearly as any.
    auto* field = new CommonWidgetTextField(label, true, ContainerFormParts::fieldSpacingHeight);
    field->field()->setReadOnly(true);
    field->setObjectName(label);
    return field;
}

// With no caption to name it, the field is known only by its object name, so `name` should tell
// the table, the row and the column apart.
CommonWidgetTextField* RepairFormParts::bareField(const QString& name)
{
    auto* field = new CommonWidgetTextField(QString(), true, ContainerFormParts::fieldSpacingHeight);
    field->setObjectName(name);
    // The empty caption would push the field below its row label.
    for (QLabel* label : field->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->text().isEmpty())
            label->hide();
    return field;
}

QCheckBox* RepairFormParts::tick(const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(caption);
    column_->addWidget(box);
    return box;
}

QComboBox* RepairFormParts::choice(const QString& objectName, const QString& hint)
{
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    // The hint shows only while the index is -1, so whoever fills the box must leave it there, as
    // fill() does.
    box->setPlaceholderText(hint);
    // Drawn like the labelled text fields it stands beside: the same line, corners and height.
    box->setProperty("fieldStyle", "labelled");
    return box;
}

namespace {

// Remembers where the keyboard focus was when a picker appeared. Hiding a focused picker would
// otherwise hand the focus to the next field in tab order, with its text selected, so the next key
// would overwrite it.
class PickerFocusReturn : public QObject {
public:
    // The picker is the parent, so this object lives exactly as long as the picker it watches.
    explicit PickerFocusReturn(QComboBox* picker)
        : QObject(picker)
    {
        picker->installEventFilter(this);
    }

    // Puts the focus back before the picker goes.
    void restore(QComboBox* picker)
    {
        // Acts only when the picker or its open list holds the focus. If the user has already
        // moved elsewhere, that focus is left alone.
        if (!picker->hasFocus() && !(picker->view() && picker->view()->hasFocus()))
            return;
        // The remembered widget may have been deleted (the QPointer is then null), hidden, or be
        // the picker itself. The window takes the focus in those cases, so it does not fall to the
        // next field.
        QWidget* back = before_;
        if (!back || back == picker || !back->isVisible())
            back = picker->window();
        back->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // When the Show event arrives, the focus is still where the user left it. Returning false
        // lets the picker handle its events as usual.
        if (event->type() == QEvent::Show)
            before_ = QApplication::focusWidget();
        return false;
    }

private:
    QPointer<QWidget> before_;
};

} // namespace

// The picker works like a menu: it keeps no choice of its own and only reports the row that was
// picked. `activated` comes from the user's pick and not from setCurrentIndex, so the reset inside
// the handler does not call it again.
QComboBox* RepairFormParts::hiddenPicker(QComboBox* picker, std::function<void(int)> onChosen)
{
    picker->hide();
    column_->addWidget(picker);
    auto* focusReturn = new PickerFocusReturn(picker);
    QObject::connect(
        picker, &QComboBox::activated, form_, [picker, focusReturn, onChosen = std::move(onChosen)](int index) {
            // Back to the hint for the next time it is shown; `index` still holds the picked row.
            picker->setCurrentIndex(-1);
            // Must run before hide(): a hidden picker has already lost the focus, and restore()
            // would then do nothing.
            focusReturn->restore(picker);
            picker->hide();
            // Last, so that the callback finds the picker already reset and hidden, and may
            // rebuild other parts of the form.
            onChosen(index);
        });
    return picker;
}

QWidget* RepairFormParts::captioned(const QString& label, QWidget* field)
{
    return CommonWidgetTextField::labelled(label, field, ContainerFormParts::fieldSpacingHeight);
}

void RepairFormParts::pair(QWidget* left, QWidget* right)
{
    row({ left, right });
}

void RepairFormParts::row(const std::vector<QWidget*>& widgets)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(12);
    for (QWidget* widget : widgets)
        line->addWidget(widget, 1);
    column_->addLayout(line);
}

// The label column gets 2 shares of the width and each value column 3. Three heads give lastColumn
// = 2 and shares of 2:3:3, so the label takes a quarter; no heads give 2:3:3:3.
QGridLayout* RepairFormParts::grid(const QStringList& heads)
{
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(8);
    table->setVerticalSpacing(4);
    for (int c = 0; c < heads.size(); ++c)
        table->addWidget(caption(heads[c]), 0, c);
    table->setColumnStretch(0, 2);
    // A table with heads has as many columns as heads; one without has up to three value columns.
    const int lastColumn = heads.isEmpty() ? 3 : static_cast<int>(heads.size()) - 1;
    for (int c = 1; c <= lastColumn; ++c)
        table->setColumnStretch(c, 3);
    column_->addLayout(table);
    return table;
}

QLabel* RepairFormParts::rowLabel(const QString& text)
{
    return caption(text);
}

// The row is returned unplaced. The click is bound to the row, so `onAdd` is no longer called once
// the row is deleted.
QWidget* RepairFormParts::addRow(const QString& text, std::function<void()> onAdd, const QString& buttonName)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(text));
    layout->addStretch(1);
    QPushButton* add = roundButton("add", ColorConst::blueColor(), buttonName);
    QObject::connect(add, &QPushButton::clicked, row, std::move(onAdd));
    layout->addWidget(add);
    return row;
}

// Call this after everything else has been added: the closing stretch takes the spare height and
// keeps the content at the top, and a later widget would land below it. The object name is
// "saveButton" whatever the text.
QPushButton* RepairFormParts::footButton(const QString& text)
{
    column_->addSpacing(12);
    QPushButton* button = ContainerFormParts::footButton(text);
    ButtonText::set(button, text);
    button->setObjectName("saveButton");
    column_->addWidget(button);
    column_->addStretch(1);
    return button;
}

// Builds one card from `line` without connecting anything: the caller attaches its handlers to the
// returned widgets. `position` is the number shown, counted from 1, so position 2 with part "Fan"
// reads "2. Fan".
RepairFormParts::PartCard RepairFormParts::partCard(QWidget* form, int position, const PartData& line, bool removable,
    const std::vector<std::string>& quantities, const std::vector<std::string>& sources)
{
    auto* card = new QWidget;
    card->setObjectName("partCard");
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card, which keeps the border off the labels and boxes inside it.
    card->setStyleSheet(QString("#partCard { border: 1px solid %1; border-radius: 8px; }")
                            .arg(ColorConst::tableBorderColor(form).name()));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(10, 8, 10, 8);
    auto* top = new QHBoxLayout;
    auto* name = new QLabel;
    name->setObjectName("partName");
    name->setStyleSheet(FontConstStyle::fieldLabelStyle(form).styleSheet());
    const QString title = QString("%1. %2").arg(position).arg(QString::fromStdString(line.partName.value_or("")));
    // The title is cut at 420 pixels, so the tooltip carries it in full.
    name->setText(name->fontMetrics().elidedText(title, Qt::ElideRight, 420));
    name->setToolTip(title);
    top->addWidget(name, 1);
    PartCard result { card, nullptr, nullptr, nullptr };
    if (removable) {
        result.remove = roundButton("close", ColorConst::of(ColorRole::removeFill, form), "removePart");
        top->addWidget(result.remove);
    }
    layout->addLayout(top);
    auto choiceOf = [](const std::vector<std::string>& options, const std::optional<std::string>& value) {
        auto* box = new QComboBox;
        box->setPlaceholderText("Select");
        for (const std::string& option : options)
            box->addItem(QString::fromStdString(option));
        // findText gives -1 for a value outside the options, and the box then shows its hint. The
        // line itself is not changed by this.
        box->setCurrentIndex(value ? box->findText(QString::fromStdString(*value)) : -1);
        return box;
    };
    result.quantity = choiceOf(quantities, line.quantity);
    result.quantity->setObjectName("quantity");
    result.source = choiceOf(sources, line.partsTakenFrom);
    result.source->setObjectName("partsTakenFrom");
    auto* choices = new QHBoxLayout;
    choices->setSpacing(12);
    choices->addWidget(ContainerFormParts::captioned("Quantity", result.quantity), 1);
    choices->addWidget(ContainerFormParts::captioned("Parts Taken From", result.source), 1);
    layout->addLayout(choices);
    return result;
}

// `onRemove` runs while the button inside this row is still sending its signal, so it must not
// delete the row at once; deleteLater or a queued redraw is fine. The number is fixed text, so
// entries after a removed one have to be rebuilt to count on correctly.
QWidget* RepairFormParts::listedEntry(QWidget* form, int position, const QString& text, std::function<void()> onRemove)
{
    auto* row = new QWidget;
    row->setObjectName("listedEntry");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel;
    name->setObjectName("entryText");
    name->setStyleSheet(FontConstStyle::fieldLabelStyle(form).styleSheet());
    const QString title = QString("%1. %2").arg(position).arg(text);
    name->setText(name->fontMetrics().elidedText(title, Qt::ElideRight, 460));
    name->setToolTip(title);
    layout->addWidget(name, 1);
    QPushButton* remove = roundButton("close", ColorConst::of(ColorRole::removeFill, form), "removeEntry");
    QObject::connect(remove, &QPushButton::clicked, row, std::move(onRemove));
    layout->addWidget(remove);
    return row;
}

void RepairFormParts::fill(QComboBox* choice, const std::vector<std::string>& options)
{
    choice->clear();
    for (const std::string& option : options)
        choice->addItem(QString::fromStdString(option));
    // Adding items to an empty box can make the first one current, which would be stored as if the
    // user had chosen it.
    choice->setCurrentIndex(-1);
}

// Call it after fill(), which would drop an added value. The match is exact and case-sensitive:
// with options "Yes" and "No", a stored "yes" is not found, is appended as index 2 and becomes the
// choice.
void RepairFormParts::showChoice(QComboBox* choice, const std::optional<std::string>& value)
{
    if (!value)
        return;
    const QString text = QString::fromStdString(*value);
    int index = choice->findText(text);
    if (index < 0) {
        choice->addItem(text);
        index = choice->count() - 1;
    }
    choice->setCurrentIndex(index);
}

std::optional<std::string> RepairFormParts::choiceText(const QComboBox* choice)
{
    // Tests the index and not the text, so that an untouched choice is stored as absent and not as
    // an empty string.
    if (choice->currentIndex() < 0)
        return std::nullopt;
    return choice->currentText().toStdString();
}

void RepairFormParts::fillChoice(QComboBox* choice, const std::optional<QColor>& color)
{
    if (!color) {
        // An empty palette drops the box's own colours, and it inherits those of the look again.
        choice->setPalette(QPalette());
        return;
    }
    // The status colours are bright: the light look's dark text reads on each of them, in both looks.
    QPalette palette = choice->palette();
    // Both background roles and both text roles are set, since which of them a combo box is drawn
    // with depends on the style.
    palette.setColor(QPalette::Button, *color);
    palette.setColor(QPalette::Base, *color);
    palette.setColor(QPalette::ButtonText, ColorConst::of(ColorRole::text, false));
    palette.setColor(QPalette::Text, ColorConst::of(ColorRole::text, false));
    choice->setPalette(palette);
}

// Reaches only widgets that sit directly in the layout, so a list entry must be wrapped in one
// widget, as partCard() and listedEntry() do. takeAt hands over the item, which is deleted here.
void RepairFormParts::clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        // Deleted later, so that a signal handler of one of these widgets may still be running
        // when the layout is cleared.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}
