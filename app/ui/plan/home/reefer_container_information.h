#pragma once

#include "kit/dialogs/modal_dialog.h"

struct DataInfo;

// The read-only page of one reefer-manifest row, over the "Match Container" dialog: number, cargo,
// ports, set point, vent, humidity, CO2 and O2. Its close control returns to the dialog.
class ReeferContainerInformation : public ModalDialog {
    Q_OBJECT
public:
    ReeferContainerInformation(const DataInfo& row, QWidget* parent);

    static ReeferContainerInformation* present(const DataInfo& row, QWidget* parent);
};
