#pragma once

#include "logic/containers/save_guard.h"
#include "platform/core/lifetime.h"
#include "ui/repair_report/repair_form_parts.h"

#include <QFuture>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPushButton;

// What the repair forms share around their own fields: the scrolling column they are built in, the
// opening load of the unit's stored report, and the save that stores the report, writes its workbook
// and offers the written file. A form is shown inside the repair-report entry screen.
class RepairReportForm : public QWidget {
    Q_OBJECT
public:
    QPushButton* saveButton() const { return saveButton_; }
    bool isBusy() const { return guard_.busy(); }
    bool isLoaded() const { return loaded_; }

signals:
    // The download dialog's "Ok" or "Open": the entry screen closes.
    void closeRequested();
    // The opening load has ended (tests wait for it).
    void loadFinished();

protected:
    explicit RepairReportForm(QWidget* parent);

    RepairFormParts& parts() { return parts_; }
    // The id of the report the form shows: none until one is loaded or stored.
    const std::optional<std::int64_t>& reportId() const { return reportId_; }
    void setReportId(std::optional<std::int64_t> id) { reportId_ = id; }

    // The foot button, labelled `saveLabel` while the report is new and `updateLabel` once it is stored;
    // it stays disabled until the opening load has ended.
    QPushButton* addSaveButton(
        const QString& saveLabel = "Save & export to excel", const QString& updateLabel = "Update & export to excel");
    // Labels the save button by whether the report is stored.
    void relabelSave();

    // Shows the first of the stored `rows`, or a new report when there is none. One continuation bound
    // to the form: a form discarded before the answer never sees it.
    template <class Row>
    void openStored(
        QFuture<std::vector<Row>> rows, std::function<void(const Row&)> showStored, std::function<void()> showNew)
    {
        rows.then(life_.context(), life_([this, showStored, showNew](QFuture<std::vector<Row>> answer) {
            try {
                const std::vector<Row> found = answer.result();
                if (!found.empty())
                    showStored(found.front());
                else
                    showNew();
            } catch (const std::exception& error) {
                storedUnreadable(error);
            }
            finishLoad();
        }));
    }

    // False while the opening load or another save runs; else the form is busy until the save ends.
    bool beginSave();
    // Goes on with `record` once the store has written it under the answered id, which further saves
    // then update; a failed write ends the save with its cause.
    template <class Report>
    void whenStored(QFuture<std::int64_t> id, Report record, std::optional<std::int64_t> Report::*idColumn,
        std::function<void(const Report&)> next)
    {
        id.then(life_.context(), life_([this, record, idColumn, next](std::int64_t stored) mutable {
              reportId_ = stored;
              record.*idColumn = stored;
              relabelSave();
              next(record);
          }))
            .onFailed(life_.context(), life_([this](const std::exception& error) { saveFailed(storeFailure(error)); }));
    }
    // An update's answer as the id of the row it kept.
    static QFuture<std::int64_t> keptId(QFuture<int> update, std::int64_t id);
    // Builds the workbook off the window's thread, writes it as `fileName` and offers the written file;
    // the save ends either way.
    void exportWorkbook(std::function<std::vector<char>()> build, const std::string& fileName);

private:
    void storedUnreadable(const std::exception& error);
    void finishLoad();
    static QString storeFailure(const std::exception& error);
    void endSave();
    QWidget* busyArea();
    void saveFailed(const QString& cause);

    RepairFormParts parts_;
    QPushButton* saveButton_ = nullptr;
    QString saveLabel_;
    QString updateLabel_;
    std::optional<std::int64_t> reportId_;
    bool loaded_ = false;
    SaveGuard guard_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
