#pragma once

#include <QPixmap>
#include <QWidget>

// The product's logo (the asset "assets/logo Pelorix Systems - globe.png") at a given height, scaled
// smoothly and centred in the space it gets.
class AppLogo : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* assetKey = "assets/logo Pelorix Systems - globe.png";

    explicit AppLogo(int height, QWidget* parent = nullptr);
    static QPixmap logo();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap_;
};
