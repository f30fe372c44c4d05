#pragma once

#include "models/part_data.h"

#include <functional>
#include <vector>

class QComboBox;
class QVBoxLayout;
class QWidget;
class RepairFormParts;

// The part lines of a repair form: "Part Details" with its add button, the parts catalogue it picks
// from, and one card per line with its quantity and source choices.
class RepairPartLines {
public:
    // Builds the section into the form's column; `removable` tells which lines have a remove button.
    RepairPartLines(RepairFormParts& parts, QWidget* form, std::function<bool(const PartData&)> removable);

    QComboBox* picker() const { return picker_; }
    const std::vector<PartData>& lines() const { return lines_; }
    void show(std::vector<PartData> lines);

private:
    void redraw();

    QWidget* form_;
    std::function<bool(const PartData&)> removable_;
    QComboBox* picker_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::vector<PartData> lines_;
};
