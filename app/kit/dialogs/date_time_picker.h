#pragma once

#include <QDate>
#include <QFuture>
#include <QTime>
#include <memory>
#include <optional>

class QWidget;

// The date and time pickers of the forms: modal, each gives the picked value or none when cancelled.
class DateTimePicker {
public:
    static inline const QDate firstDate { 2015, 8, 1 };
    static inline const QDate lastDate { 2101, 1, 1 };

    virtual ~DateTimePicker() = default;
    virtual QFuture<std::optional<QDate>> pickDate(QWidget* context, QDate first, QDate last, QDate initial) = 0;
    virtual QFuture<std::optional<QTime>> pickTime(QWidget* context, QTime initial) = 0;

    // The forms' own call: the date range above, opening on today.
    QFuture<std::optional<QDate>> pickFormDate(QWidget* context);
    // Opening on the current time.
    QFuture<std::optional<QTime>> pickFormTime(QWidget* context);

    // The process-wide picker: the dialog one unless a test registered another in the ServiceLocator.
    static DateTimePicker& instance();
};

// A calendar or a time field in a ModalDialog with "Cancel" and "OK".
class DialogDateTimePicker final : public DateTimePicker {
public:
    QFuture<std::optional<QDate>> pickDate(QWidget* context, QDate first, QDate last, QDate initial) override;
    QFuture<std::optional<QTime>> pickTime(QWidget* context, QTime initial) override;
};
