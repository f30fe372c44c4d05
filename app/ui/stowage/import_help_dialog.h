#pragma once

#include "logic/stowage/import_help_texts.h"
#include "kit/dialogs/modal_dialog.h"

// The help dialog of one import: the title on a blue strip, the texts and the picture of the import's
// template in a scrolling body, and "Cancel". Only "Cancel" closes it.
class ImportHelpDialog : public ModalDialog {
    Q_OBJECT
public:
    ImportHelpDialog(const import_help_texts::Help& help, QWidget* parent = nullptr);

    static ImportHelpDialog* ediFormatPopup(QWidget* parent = nullptr);
    static ImportHelpDialog* containerListFormatPopup(QWidget* parent = nullptr);
    static ImportHelpDialog* excelFormatPopup(QWidget* parent = nullptr);
    static ImportHelpDialog* inventoryExcelFormatPopup(QWidget* parent = nullptr);
};
