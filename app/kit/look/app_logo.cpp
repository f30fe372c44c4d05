/*
 * Loads the logo at construction and paints it at the widget's current height, keeping its
 * proportions.
 */
#include "kit/look/app_logo.h"

#include "platform/settings/app_assets.h"

#include <QPainter>

AppLogo::AppLogo(int height, QWidget* parent)
    : QWidget(parent)
    , pixmap_(logo())
{
    setObjectName("appLogo");
    // A 200 by 100 picture at height 40 needs 200 * 40 / 100 = 80; without a picture the width
    // equals the height and the space stays blank.
    const int width = pixmap_.isNull() ? height : pixmap_.width() * height / qMax(1, pixmap_.height());
    setFixedHeight(height);
    setMinimumWidth(width);
    setAccessibleName("Vantrel logo");
}

QPixmap AppLogo::logo()
{
    QPixmap pixmap;
    pixmap.load(AppAssets::path(assetKey));
    return pixmap;
}

void AppLogo::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int h = height();
    const int w = pixmap_.width() * h / qMax(1, pixmap_.height());
    painter.drawPixmap(QRect((width() - w) / 2, 0, w, h), pixmap_);
}

#include "moc_app_logo.cpp"
