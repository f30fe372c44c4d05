#pragma once

#include "kit/dialogs/modal_dialog.h"

class ContainerLayoutScreenState;

// "Match Container": the reefer manifest's match with the bay plan as the home screen's state holds it
// now: the count, the set points that are not numbers and the containers whose set temperatures
// differ, with their export to a workbook. A row opens the manifest row's information page.
class ContainerMatchDialog : public ModalDialog {
    Q_OBJECT
public:
    ContainerMatchDialog(ContainerLayoutScreenState& state, QWidget* parent);
};
