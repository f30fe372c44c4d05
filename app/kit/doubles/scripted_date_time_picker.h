/*
 * Replaces the picker without opening a dialog: queued answers come back at once as finished
 * futures, and the requests are kept in call order.
 */
#pragma once

#include "kit/dialogs/date_time_picker.h"

#include <deque>
#include <vector>

// Answers each pick with the next scripted value (none: cancelled) and records what it was asked.
class ScriptedDateTimePicker final : public DateTimePicker {
public:
    struct DateRequest {
        QDate first, last, initial;
    };

    // An empty optional in a queue scripts a cancel between two answers; once a queue has run out,
    // each further pick is cancelled.
    std::deque<std::optional<QDate>> dates;
    std::deque<std::optional<QTime>> times;
    std::vector<DateRequest> dateRequests;
    std::vector<QTime> timeRequests;

    QFuture<std::optional<QDate>> pickDate(QWidget*, QDate first, QDate last, QDate initial) override
    {
        // Recorded before the answer is looked up, so a cancelled pick is kept too.
        dateRequests.push_back({ first, last, initial });
        std::optional<QDate> answer;
        if (!dates.empty()) {
            answer = dates.front();
            dates.pop_front();
        }
        return QtFuture::makeReadyFuture(answer);
    }
    QFuture<std::optional<QTime>> pickTime(QWidget*, QTime initial) override
    {
        timeRequests.push_back(initial);
        std::optional<QTime> answer;
        if (!times.empty()) {
            answer = times.front();
            times.pop_front();
        }
        return QtFuture::makeReadyFuture(answer);
    }
};
