#pragma once

#include "common/store/reading_groups.h"
#include "logic/reports/report_date_range.h"
#include "models/input_alert_model.h"
#include "models/voyage_model.h"
#include "platform/core/lifetime.h"
#include "ui/reports/report_list_exports.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CollapsibleSection;
class ModalDialog;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class ReportTableModel;
class ReportTableView;
class TableOrEmpty;

// "Temp reports": the open report, the history of every reading and the filtered rows, each in a
// collapsed tile with its exports. The tables hold row ids; their full rows page in as they are shown.
class ReportListScreen : public QWidget {
    Q_OBJECT
public:
    static inline const std::vector<std::string> recentFormats { "Data export to excel", "OPS-CONT-07 to excel",
        "Zevaruvu to sde" };
    static inline const std::vector<std::string> historyFormats { "Data export to excel", "OPS-CONT-07 to excel",
        "Additional loading information" };
    static inline const std::vector<std::string> filterNames { "Input Alerts", "By Date", "Error Code" };

    // `placedNumbers`: the number of each placed container of the plan (none without a plan); the list
    // counts the stored manifest's rows among them.
    ReportListScreen(
        int reeferCount, std::shared_ptr<const std::vector<std::string>> placedNumbers, QWidget* parent = nullptr);

    // State, for the exports' snapshot and for tests.
    bool isBusy() const { return busy_; }
    const std::optional<std::string>& recentFormat() const { return recentFormat_; }
    const std::optional<std::string>& historyFormat() const { return historyFormat_; }
    const std::vector<int64_t>& openReportIds() const { return openReportIds_; }
    const ReportKeyGroups& groups() const { return groups_; }
    const std::optional<VoyageModel>& voyage() const { return voyage_; }
    // The row last re-read by the row options' "Update" for the edit form.
    const std::optional<TempDataModel>& rowBeingEdited() const { return rowBeingEdited_; }
    const std::vector<InputAlertModel>& rules() const { return rules_; }
    const std::vector<int64_t>& filteredIds() const { return filteredIds_; }
    bool inputAlertRowsLoaded() const { return inputAlertRowsLoaded_; }
    bool errorCodeRowsLoaded() const { return errorCodeRowsLoaded_; }
    const ReportDateTexts& dateTexts() const { return dateTexts_; }
    ReportListExports* exports() const { return exports_; }
    CollapsibleSection* recentTile() const { return recentTile_; }
    CollapsibleSection* historyTile() const { return historyTile_; }
    CollapsibleSection* filterTile() const { return filterTile_; }
    ReportTableView* recentTable() const { return recentTable_; }
    ReportTableView* historyTable() const { return historyTable_; }
    ReportTableView* filterTable() const { return filterTable_; }

    void chooseRecentFormat(const std::string& format);
    void chooseHistoryFormat(const std::string& format);
    void chooseFilter(const std::string& filter);
    // The row options of an open-report row.
    void updatePopup(int64_t idReport);
    // The filter's date dialog.
    void showByDatePopup();

signals:
    // Each start-up load (voyage, history, open report, rules) and each reload, once applied.
    void loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initState();
    void getVoyageNoFromPref();
    void getVoyageData(const std::string& voyageNo);
    void getData();
    void getLastDataDate();
    void getInputAlertData();
    void setBusy(bool busy);
    void redraw();
    void buildRecentTile();
    void buildHistoryTile();
    void buildFilterTile();
    void getBaplieRefManifestData();
    void exportRecent();
    void exportHistory();
    void exportFiltered(bool errorCodes);
    void withFullRows(std::vector<int64_t> ids, std::vector<int64_t> moreIds,
        std::function<void(std::vector<TempDataModel>, std::vector<TempDataModel>)> then);
    void runIdFilter(QFuture<std::vector<int64_t>> query, bool errorCodes);
    void getDateViseFilterData(const std::string& upperBound, const std::string& lowerBound);
    void getRawData(int64_t idReport, ModalDialog* dialog);
    void scrollTablesSideways(int steps);
    void getManifestCounts();

    int reeferCount_;
    std::shared_ptr<const std::vector<std::string>> placedNumbers_;
    // Counted from the stored manifest and the plan as they are now, once read: the placed containers the
    // manifest lists, and its rows (a manifest none of whose rows is in the plan is there all the same).
    int manifestMatchCount_ = 0;
    int64_t manifestRows_ = 0;
    bool busy_ = false;
    std::optional<std::string> recentFormat_;
    std::optional<std::string> historyFormat_;
    std::vector<std::string> reportHeader_;
    std::vector<int64_t> openReportIds_;
    ReportKeyGroups groups_;
    std::optional<QFuture<std::shared_ptr<ReportKeyGroups>>> startedGroups_;
    std::optional<VoyageModel> voyage_;
    std::optional<TempDataModel> rowBeingEdited_;
    std::vector<InputAlertModel> rules_;
    std::optional<std::string> chosenFilter_;
    std::vector<int64_t> filteredIds_;
    bool inputAlertRowsLoaded_ = false;
    bool errorCodeRowsLoaded_ = false;
    ReportDateTexts dateTexts_;
    // Starts out at each filter choice: a late answer of an earlier choice is dropped.
    int filterGeneration_ = 0;
    bool readingExportRows_ = false;

    QPointer<ModalDialog> dateDialog_;
    ReportListExports* exports_;
    QScrollArea* scroll_ = nullptr;
    CollapsibleSection* recentTile_ = nullptr;
    CollapsibleSection* historyTile_ = nullptr;
    CollapsibleSection* filterTile_ = nullptr;
    QComboBox* recentChoice_ = nullptr;
    QComboBox* historyChoice_ = nullptr;
    QComboBox* filterChoice_ = nullptr;
    QPushButton* recentExport_ = nullptr;
    QPushButton* historyExport_ = nullptr;
    QPushButton* filterExport_ = nullptr;
    QLabel* unitsLine_ = nullptr;
    QLabel* countsLead_ = nullptr;
    QLabel* countsTail_ = nullptr;
    ReportTableModel* recentModel_ = nullptr;
    ReportTableModel* historyModel_ = nullptr;
    ReportTableModel* filterModel_ = nullptr;
    ReportTableView* recentTable_ = nullptr;
    ReportTableView* historyTable_ = nullptr;
    ReportTableView* filterTable_ = nullptr;
    TableOrEmpty* recentBody_ = nullptr;
    TableOrEmpty* historyBody_ = nullptr;
    TableOrEmpty* filterBody_ = nullptr;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
