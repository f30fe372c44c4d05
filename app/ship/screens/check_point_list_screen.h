#pragma once

#include "models/login_user_detail.h"
#include "platform/core/lifetime.h"
#include "ship/models/check_point_data_list.h"

#include <QFuture>
#include <QWidget>
#include <optional>

namespace ship {

class PatrolCardList;

// The checkpoints: add, edit, delete, and their text-file import and export.
class CheckPointListScreen : public QWidget {
    Q_OBJECT
public:
    explicit CheckPointListScreen(std::optional<LoginUserDetail> user = std::nullopt, QWidget* parent = nullptr);

    // Stores the file's checkpoints whose tags are new; the others (and a repeat of a new tag) are
    // conflicts, shown in the conflict dialog.
    QFuture<void> importTextCheckPointsFromFile(const std::string& path);
    const std::vector<CheckPointDataList>& conflicts() const { return conflicts_; }
    PatrolCardList* list() const { return list_; }

private:
    void redraw();
    void deleteCheckPoint(int row);
    void openEditor(const CheckPointDataList& checkPoint);

    std::optional<LoginUserDetail> user_;
    std::vector<CheckPointDataList> conflicts_;
    PatrolCardList* list_;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
