#pragma once

#include "models/voyage_model.h"
#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

#include <optional>

// The voyage form: creates the current voyage or edits it.
class CreateVoyageScreen : public FormScreenBase {
    Q_OBJECT
public:
    CreateVoyageScreen(bool isNew, std::optional<VoyageModel> voyage, QWidget* parent = nullptr);

private:
    void getVoyageDataFromPref();
    void selectDate(CommonWidgetTextField* field);
    void save();
    void saveNew();
    void saveEdit();
    void failed(const std::exception& error);

    bool isNew_;
    std::optional<VoyageModel> voyage_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
