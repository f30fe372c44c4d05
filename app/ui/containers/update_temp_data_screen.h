#pragma once

#include "logic/containers/reading_forms.h"
#include "models/temp_data_model.h"
#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

// The edit of one stored reading, opened from the report list.
class UpdateTempDataScreen : public FormScreenBase {
    Q_OBJECT
public:
    explicit UpdateTempDataScreen(TempDataModel reading, QWidget* parent = nullptr);

private:
    void save();

    TempDataModel reading_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
