#pragma once

#include "logic/stowage/all_data_transfer.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <string>

class QStackedLayout;
struct AllDataExportImportModel;

// "Export Import All Data": the master user writes the voyage's whole working data to one all-data
// file in the Downloads folder; a sub-user replaces their working data with such a file. The screen
// reads only what its refusals and its question need when it opens; the export streams the voyage from
// the store into the file under the busy overlay. A completed import closes the screen with true.
//
// An import changes nothing until the picked file has been read and checked whole; the clearing (after
// "Ok") and every insert are then one transaction, and the preferences follow its commit.
class ExportImportAllDataScreen : public QWidget {
    Q_OBJECT
public:
    explicit ExportImportAllDataScreen(QWidget* parent = nullptr);

    bool isPageLoading() const { return pageLoading_; }
    bool isBusy() const { return busy_; }

    // The buttons.
    void exportAllData();
    void importAllData();

signals:
    void loaded();
    // After every end of an export or import attempt (tests wait for it).
    void finished();

private:
    void getData();
    void confirmationPopup();
    void importAllDataFile(bool clearFirst);
    void storeDocument(AllDataExportImportModel document, bool clearFirst);
    void writeExport(const std::string& text);
    void setBusy(bool busy);
    // Every end of an export or import attempt: the overlay off, then `message` when there is one.
    void endAttempt(const QString& message);

    bool pageLoading_ = true;
    bool busy_ = false;
    all_data_transfer::StoreSummary summary_;
    QStackedLayout* pages_;
    QWidget* body_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
