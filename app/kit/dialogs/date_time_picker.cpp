#include "kit/dialogs/date_time_picker.h"

#include "kit/dialogs/modal_dialog.h"
#include "kit/look/color_const.h"
#include "kit/look/material_icons.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/service_locator.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

LocalDateTime now()
{
    return DatePattern::toLocal(Clock::instance().now());
}

// A time field that takes typed digits as soon as its dialog opens. A plain QTimeEdit selects a section
// only when Tab brings the focus; given the focus by the dialog it sits before the hour, where a digit
// does not fit and is dropped, and only the arrows change the time.
class TypedTimeEdit final : public QTimeEdit {
public:
    using QTimeEdit::QTimeEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QTimeEdit::focusInEvent(event);
        // A click places the cursor where it lands; Tab and Backtab select a section themselves.
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::OtherFocusReason)
            setSelectedSection(QDateTimeEdit::HourSection);
    }
};

// The dialog around `content` with its two buttons; OK finishes with `value()`.
template <class Value, class Read>
QFuture<std::optional<Value>> showPicker(QWidget* context, const QString& title, QWidget* content, Read value)
{
    auto* dialog = new ModalDialog(context, false);
    dialog->setWindowTitle(title);
    auto* layout = new QVBoxLayout(dialog);
    auto* heading = new QLabel(title);
    heading->setObjectName("dialogTitle");
    layout->addWidget(heading);
    content->setParent(dialog);
    layout->addWidget(content);
    auto* buttons = new QDialogButtonBox;
    auto* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    auto* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    cancel->setProperty("buttonStyle", "text");
    ok->setProperty("buttonStyle", "text");
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finish(); });
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, value] { dialog->finish(QVariant(value())); });
    layout->addWidget(buttons);
    return dialog->showModal().then([](QVariant picked) -> std::optional<Value> {
        if (!picked.isValid())
            return std::nullopt;
        return picked.value<Value>();
    });
}

} // namespace

QFuture<std::optional<QDate>> DateTimePicker::pickFormDate(QWidget* context)
{
    const LocalDateTime today = now();
    return pickDate(context, firstDate, lastDate, QDate(today.year, today.month, today.day));
}

QFuture<std::optional<QTime>> DateTimePicker::pickFormTime(QWidget* context)
{
    const LocalDateTime time = now();
    return pickTime(context, QTime(time.hour, time.minute));
}

DateTimePicker& DateTimePicker::instance()
{
    return ServiceLocator::findOr<DateTimePicker>([] { return std::make_shared<DialogDateTimePicker>(); });
}

QFuture<std::optional<QDate>> DialogDateTimePicker::pickDate(QWidget* context, QDate first, QDate last, QDate initial)
{
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName("datePickerCalendar");
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Stems on whole pixels: the one stem of a dimmed "1" of another month, split over two pixel columns,
    // read under 4.5:1.
    if (auto* grid = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview")) {
        QFont font = grid->font();
        font.setHintingPreference(QFont::PreferFullHinting);
        grid->setFont(font);
    }
    // The month and year sit on the highlight colour; give them its text colour. The month's menu mark
    // would take the room of the month's name while the menu is open.
    calendar->setStyleSheet("#qt_calendar_navigationbar QToolButton { color: palette(highlighted-text); }"
                            " #qt_calendar_monthbutton { padding: 0 6px; }"
                            " #qt_calendar_monthbutton::menu-indicator { image: none; width: 0; }");
    if (auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton"))
        month->setMinimumWidth(month->fontMetrics().horizontalAdvance("September") + 16);
    // The arrows are the icon font's, in the colour of the text on the bar.
    const std::pair<const char*, const char*> arrows[]
        = { { "qt_calendar_prevmonth", "chevron_left" }, { "qt_calendar_nextmonth", "chevron_right" } };
    for (const auto& [name, icon] : arrows)
        if (auto* arrow = calendar->findChild<QToolButton*>(name)) {
            arrow->setIcon(MaterialIcons::icon(icon, ColorConst::onBlueColor(), 24));
            arrow->setIconSize(QSize(24, 24));
        }
    // The calendar's own weekend red reads under 4.5:1 on the card in both looks.
    QTextCharFormat weekend;
    weekend.setForeground(calendar->palette().color(QPalette::Text));
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    return showPicker<QDate>(context, "Select date", calendar, [calendar] { return calendar->selectedDate(); });
}

QFuture<std::optional<QTime>> DialogDateTimePicker::pickTime(QWidget* context, QTime initial)
{
    auto* edit = new TypedTimeEdit(initial);
    edit->setObjectName("timePickerEdit");
    edit->setDisplayFormat("HH:mm");
    edit->setMinimumHeight(44);
    return showPicker<QTime>(context, "Select time", edit, [edit] { return edit->time(); });
}
