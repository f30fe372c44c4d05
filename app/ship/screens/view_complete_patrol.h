#pragma once

#include "platform/core/lifetime.h"
#include "ship/models/view_patrol_modal.h"

#include <QFuture>
#include <QWidget>
#include <string>

namespace ship {

class PatrolCardList;

// The completed runs, one line per patrol and start, newest first; delete a run, export every row.
class ViewCompletePatrol : public QWidget {
    Q_OBJECT
public:
    explicit ViewCompletePatrol(QWidget* parent = nullptr);

    void getDataFromDatabase();
    void deletePatrol(int index);
    // Reads every completed, scanned row (newest first) and writes them as the workbook; gives its path,
    // or "" when nothing was written.
    QFuture<std::string> exportCompletedRows();
    const std::vector<ViewPatrolModal>& shownRuns() const { return shown_; }
    PatrolCardList* list() const { return list_; }

signals:
    void loaded();

private:
    void redraw();

    std::vector<ViewPatrolModal> shown_;
    PatrolCardList* list_;
    QWidget* exportButton_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
