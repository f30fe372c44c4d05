#pragma once

#include "support/text_contrast.h"

#include <QDir>
#include <QImage>
#include <QWidget>

// Pictures of screens for people to look at: with VANTREL_GRAB_DIR set (scripts/grab sets it) every grab
// is written there as <name>.png. Every grab is also read for texts and field edges that do not stand out
// (text_contrast.h), and returned, so tests probe its pixels.
inline QImage grabScreen(QWidget* window, const QString& name)
{
    const QImage image = window->grab().toImage();
    expectReadable(window, image, name);
    const QString folder = qEnvironmentVariable("VANTREL_GRAB_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(QDir(folder).filePath(name + ".png"));
    }
    return image;
}

// As grabScreen, for tests that draw each screen in both looks: kept as <name>_light.png or
// <name>_dark.png.
inline QImage grabInLook(QWidget* window, const QString& name, bool dark)
{
    return grabScreen(window, name + (dark ? "_dark" : "_light"));
}

// Colour channels within `tolerance` of each other (anti-aliasing and gradients step a little).
inline bool closeTo(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// `top` seen through a translucent `layer`.
inline QColor seenThrough(const QColor& layer, const QColor& below)
{
    const double a = layer.alphaF();
    auto mix = [a](int over, int under) { return int(over * a + under * (1 - a) + 0.5); };
    return QColor(mix(layer.red(), below.red()), mix(layer.green(), below.green()), mix(layer.blue(), below.blue()));
}

// How many pixels of `image` have exactly the colour `rgb` (their alpha aside).
inline int pixelsOf(const QImage& image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xFF000000) == rgb;
    return count;
}

inline std::string colourText(const QColor& color)
{
    return color.name().toStdString();
}
