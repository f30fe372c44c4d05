#pragma once

#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "platform/core/lifetime.h"
#include "ui/form_screen_base.h"

#include <optional>
#include <string>

// The additional loading information of one container in the open report: loading date and time and
// a note, kept in the container's reading row (created when there is none yet).
class AdditionalInfoScreen : public FormScreenBase {
    Q_OBJECT
public:
    AdditionalInfoScreen(DataInfo container, std::optional<std::string> reportTime,
        std::optional<std::string> reportDate, std::optional<int64_t> voyageId, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }

signals:
    void loaded();

private:
    void getContainerData();
    void saveUpdateData();

    DataInfo container_;
    std::optional<std::string> reportTime_;
    std::optional<std::string> reportDate_;
    std::optional<int64_t> voyageId_;
    std::optional<TempDataModel> row_;
    bool loading_ = true;
    QWidget* form_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
