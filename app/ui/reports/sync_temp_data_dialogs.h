#pragma once

#include "models/temp_data_model.h"

#include <QFuture>
#include <functional>
#include <memory>
#include <vector>

class Lifetime;
class ModalDialog;
class QWidget;

// The two dialogs of the readings half of "Sync temp & spares". Both close without effect on a tap
// outside them.
class SyncTempDataDialogs {
public:
    enum Choice { dismissed = -1, syncAllDays = 0, syncOngoingOnly = 1 };

    // "Sync Temp Data": which readings to export.
    static QFuture<int> syncDataOptionPopup(QWidget* parent);

    // "Same Temp Report": the import rows already present, each container number with its user name.
    // The list reads the shared rows as it paints them: an import may find every one of 200,000 rows
    // present. "Add" runs `add` under the dialog's busy overlay and closes the dialog when it has
    // succeeded; a failure keeps the dialog open and shows its text. Both wait only while the screen's
    // `life` lasts.
    static ModalDialog* sameReportDateAndTimeDataPopup(QWidget* parent, const Lifetime& life,
        std::shared_ptr<const std::vector<TempDataModel>> rows, std::function<QFuture<void>()> add);
};
