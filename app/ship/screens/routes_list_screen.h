#pragma once

#include "platform/core/lifetime.h"
#include "ship/models/route_data_list.h"

#include <QFuture>
#include <QWidget>

class QPushButton;
class QResizeEvent;

namespace ship {

class PatrolCardList;

// The routes: add (up to 20 here), edit, delete, and their text-file import and export.
class RoutesListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr size_t maxRoutes = 20;

    explicit RoutesListScreen(QWidget* parent = nullptr);

    QFuture<void> importTextRoutesFromFile(const std::string& path);
    const std::vector<RouteDataList>& conflicts() const { return conflicts_; }
    QPushButton* addButton() const { return add_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void addRoute();

    std::vector<RouteDataList> conflicts_;
    PatrolCardList* list_;
    QPushButton* add_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
