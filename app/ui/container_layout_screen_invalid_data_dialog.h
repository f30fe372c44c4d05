#pragma once

#include <QDialog>

class ContainerLayoutScreenState;
class QPushButton;

// "Invalid Data": lists the stowage rows without a container number and those with an invalid position.
// Only its OK closes it; OK first deletes the rows with an invalid position from the stowage table.
class InvalidDataDialog : public QDialog {
    Q_OBJECT
public:
    InvalidDataDialog(ContainerLayoutScreenState& state, QWidget* parent);

    QPushButton* okButton() const { return okButton_; }

protected:
    void reject() override { }
    void closeEvent(QCloseEvent* event) override;

private:
    void confirm();

    ContainerLayoutScreenState& state_;
    QPushButton* okButton_;
};
