#pragma once

#include "ship/models/route_data_list.h"

#include <QWidget>

class QLineEdit;

namespace ship {

class PatrolCardList;

// Names a route and picks its checkpoints. It edits a copy: a refused save leaves the list as stored.
class AddRoutes : public QWidget {
    Q_OBJECT
public:
    explicit AddRoutes(RouteDataList route, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    const std::vector<CheckPointDataList>& selection() const { return selection_; }
    void toggle(int row);
    void saveData();

private:
    void redraw();

    RouteDataList route_;
    std::vector<CheckPointDataList> selection_;
    QLineEdit* name_;
    PatrolCardList* list_;
};

} // namespace ship
