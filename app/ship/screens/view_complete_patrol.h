#pragma once

#include "ship/models/view_patrol_modal.h"

#include <QWidget>

namespace ship {

class PatrolCardList;

// The completed runs, one line per patrol and start, newest first; delete a run, export every row.
class ViewCompletePatrol : public QWidget {
    Q_OBJECT
public:
    explicit ViewCompletePatrol(QWidget* parent = nullptr);

    void getDataFromDatabase();
    void deletePatrol(int index);
    const std::vector<ViewPatrolModal>& shownRuns() const { return shown_; }
    const std::vector<ViewPatrolModal>& exportRows() const { return exportRows_; }
    PatrolCardList* list() const { return list_; }

signals:
    void loaded();

private:
    void redraw();

    std::vector<ViewPatrolModal> shown_;
    std::vector<ViewPatrolModal> exportRows_;
    PatrolCardList* list_;
    QWidget* exportButton_;
};

} // namespace ship
