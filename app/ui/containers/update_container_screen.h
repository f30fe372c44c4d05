#pragma once

#include "models/data_info.h"
#include "models/voyage_model.h"
#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

#include <optional>

// The update-container form: edits one stowage row; with a voyage its number and position stay.
class UpdateContainerScreen : public FormScreenBase {
    Q_OBJECT
public:
    UpdateContainerScreen(DataInfo container, std::optional<VoyageModel> voyage, QWidget* parent = nullptr);

private:
    void save();

    DataInfo container_;
    std::optional<VoyageModel> voyage_;
    // Last: the screen's continuations end before anything else of it goes.
    Lifetime life_;
};
