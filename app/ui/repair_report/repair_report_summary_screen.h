#pragma once

#include "models/repair_report_data.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <vector>

class QPushButton;
class QStandardItemModel;
class QLabel;
class QTableView;

// Every stored technical-assistance report of all voyages in one table, newest first, and their
// fault-report workbook, which opens at once.
class RepairReportSummaryScreen : public QWidget {
    Q_OBJECT
public:
    explicit RepairReportSummaryScreen(QWidget* parent = nullptr);

    QPushButton* exportButton() const { return exportButton_; }
    QTableView* table() const { return table_; }
    // "There are no repair reports to summarise yet.", shown once a read found none.
    QLabel* emptyNote() const { return emptyNote_; }
    bool isBusy() const { return busy_; }

signals:
    void loadFinished();
    // The workbook's path once written and handed to the system to open.
    void exported(const QString& path);

private:
    void getRepairReportData();
    void importData();
    void setBusy(bool busy);

    std::vector<RepairReportData> reports_;
    QStandardItemModel* model_;
    QTableView* table_;
    QPushButton* exportButton_;
    QLabel* emptyNote_;
    bool busy_ = true;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
