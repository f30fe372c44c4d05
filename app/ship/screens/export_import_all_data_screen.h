#pragma once

#include "models/login_user_detail.h"
#include "platform/core/lifetime.h"
#include "ship/models/export_import_all_ship_data_model.h"

#include <QWidget>
#include <optional>

class QStackedLayout;

namespace ship {

// Moves the module's whole content between installations: the module data file out and in, and a
// workbook sheet of checkpoints, routes and patrols in.
class ExportImportAllDataScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExportImportAllDataScreen(std::optional<LoginUserDetail> user = std::nullopt, QWidget* parent = nullptr);

    bool isPageLoading() const { return pageLoading_; }

    void exportAllShipData();
    void importAllData();
    void importData();

signals:
    void loaded();

private:
    void getAllShipData();
    void importAllShipData(QWidget* dialog);
    void importListOfData(QWidget* dialog);
    void setBusy(QWidget* dialog, bool busy);
    // Closes the "Clear Data" question when one is open (`dialog` is none without it).
    void closeQuestion(QWidget* dialog);
    // Ends the sheet import with `message`: the question it answered closes, so the refusal is read on
    // the screen and a new choice starts from "Import Data".
    void refuse(QWidget* dialog, const QString& message);
    void closeAll(QWidget* dialog);

    std::optional<LoginUserDetail> user_;
    ExportImportAllShipDataModel data_;
    bool pageLoading_ = true;
    QStackedLayout* pages_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
