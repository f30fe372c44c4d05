#pragma once

#include "logic/stowage/stowage_list.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <vector>

struct DataInfo;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTableView;
class StowageListModel;

// "Baplie to list": the stored stowage rows as a paged table ordered by stowage position, and every
// listed row written to a workbook in the Downloads folder. The rows are read once, when it opens.
class BaplieExcelScreen : public QWidget {
    Q_OBJECT
public:
    explicit BaplieExcelScreen(QWidget* parent = nullptr);
    ~BaplieExcelScreen() override;

    bool isLoading() const { return loading_; }
    const std::vector<DataInfo>& allRows() const { return rows_; }
    QTableView* table() const { return table_; }
    QString rangeText() const;

    // The footer and the export button.
    void nextPage();
    void previousPage();
    void choosePageSize(int size);
    void exportToExcel();

signals:
    void loaded();

private:
    void getDataFromDatabase();
    void showPage(stowage_list::Paging::Move move);

    bool loading_ = true;
    std::vector<DataInfo> rows_;
    stowage_list::Paging paging_;
    StowageListModel* model_;
    QStackedLayout* pages_;
    QTableView* table_;
    QLabel* range_;
    QComboBox* sizes_;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
