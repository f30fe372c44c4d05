#pragma once

#include "models/voyage_model.h"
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
};
