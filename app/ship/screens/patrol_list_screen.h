#pragma once

#include "platform/core/lifetime.h"
#include "ship/models/patrol_data_list.h"

#include <QFuture>
#include <QWidget>

namespace ship {

class PatrolCardList;

// The patrols: switch on and off, add (up to 20 here), edit, delete, run, and their text-file exchange.
class PatrolListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr size_t maxPatrols = 20;

    explicit PatrolListScreen(QWidget* parent = nullptr);

    QFuture<void> importTextPatrolsFromFile(const std::string& path);
    const std::vector<PatrolDataList>& conflicts() const { return conflicts_; }
    void openPatrol(int index);
    void toggleActive(int index);

private:
    void redraw();
    void addPatrol();

    std::vector<PatrolDataList> conflicts_;
    PatrolCardList* list_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
