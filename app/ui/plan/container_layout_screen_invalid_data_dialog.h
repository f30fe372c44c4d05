#pragma once

#include "kit/dialogs/modal_dialog.h"
#include "platform/core/lifetime.h"

class ContainerLayoutScreenState;
class QPushButton;

// "Invalid Data": lists the stowage rows without a container number and those with an invalid position.
// Only its OK closes it; OK first deletes the rows with an invalid position from the stowage table, with
// the busy overlay over the dialog, and closes once they are gone or the deletion failed (the failure
// is shown).
class InvalidDataDialog : public ModalDialog {
    Q_OBJECT
public:
    InvalidDataDialog(ContainerLayoutScreenState& state, QWidget* parent);

    QPushButton* okButton() const { return okButton_; }

private:
    void confirm();

    ContainerLayoutScreenState& state_;
    QPushButton* okButton_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
