#pragma once

#include "models/login_user_detail.h"
#include "platform/core/lifetime.h"

#include <QWidget>
#include <optional>

class QStackedLayout;

namespace ship {

// The patrol module's entry: the logo and five tiles, or a spinner until the first checkpoint load.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(std::optional<LoginUserDetail> userDetail = std::nullopt, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fetchUserData();
    void redraw();
    void open(const QString& route, bool withUser);

    std::optional<LoginUserDetail> userDetail_;
    QStackedLayout* pages_;
    bool fetched_ = false;
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};

} // namespace ship
