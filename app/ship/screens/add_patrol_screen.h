#pragma once

#include "ship/models/patrol_data_list.h"

#include <QWidget>

class QLineEdit;

namespace ship {

class PatrolCardList;

// Names a patrol and picks its routes. It edits a copy: a refused save leaves the list as stored.
class AddPatrolScreen : public QWidget {
    Q_OBJECT
public:
    explicit AddPatrolScreen(PatrolDataList patrol, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    void toggle(int row);
    void saveData();

private:
    void redraw();

    PatrolDataList patrol_;
    std::vector<RouteDataList> selection_;
    QLineEdit* name_;
    PatrolCardList* list_;
};

} // namespace ship
