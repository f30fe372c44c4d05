#pragma once

#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

// The new-report form: records the open report's date, time and temperatures.
class CreateNewTempReport : public FormScreenBase {
    Q_OBJECT
public:
    explicit CreateNewTempReport(QWidget* parent = nullptr);

private:
    void selectDate(CommonWidgetTextField* field);
    void selectTime(CommonWidgetTextField* field);
    void save();
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
