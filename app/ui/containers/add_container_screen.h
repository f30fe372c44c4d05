#pragma once

#include "models/voyage_model.h"
#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

#include <optional>

// The add-container form: one container entered by hand into the stowage list.
class AddContainerScreen : public FormScreenBase {
    Q_OBJECT
public:
    explicit AddContainerScreen(std::optional<VoyageModel> voyage, QWidget* parent = nullptr);

private:
    void save();
    void validateRequired();

    std::optional<VoyageModel> voyage_;
    bool validating_ = false;
    // Last: the screen's continuations end before anything else of it goes.
    Lifetime life_;
};
