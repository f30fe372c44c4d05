#pragma once

#include "platform/core/lifetime.h"
#include "ship/models/view_patrol_modal.h"

#include <QWidget>

class QStackedLayout;
class QLabel;

namespace ship {

class PatrolCardList;

// The scanned checkpoints of one completed run, and their workbook.
class ViewPatrolScreen : public QWidget {
    Q_OBJECT
public:
    explicit ViewPatrolScreen(ViewPatrolModal run, QWidget* parent = nullptr);

    const std::vector<ViewPatrolModal>& rows() const { return rows_; }
    bool isLoading() const { return loading_; }

signals:
    void loaded();

private:
    void getSavedData();

    ViewPatrolModal run_;
    std::vector<ViewPatrolModal> rows_;
    bool loading_ = true;
    QStackedLayout* pages_;
    PatrolCardList* list_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
