#pragma once

#include "kit/look/color_const.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <optional>
#include <vector>

// How a text in `area` of `image` reads by the body of its glyphs rather than by its single darkest
// (lightest) pixel: a thin glyph reaches its colour in a few pixels of its stems, and most of its ink is
// the anti-aliased blend between that colour and what lies behind. Behind is the area's most common
// colour; the ink is every pixel that stands apart from it; the reading is the contrast that `share` of
// the ink reaches or passes (a tenth: where the stems and bars cross and run, not the fringe). A glyph
// of one thin stem ("1") is all fringe and reads lower still. Nothing when the area holds no ink.
struct GlyphBody {
    QColor back;
    double ratio;
};

inline std::optional<GlyphBody> glyphBodyContrast(const QImage& image, const QRect& area, double share = 0.1)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    if (counts.isEmpty())
        return std::nullopt;
    const QRgb back = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
        return a.second < b.second;
    })->first;
    // A pixel this close to the background is the glyph's outer fringe or noise, not ink.
    constexpr double inkFrom = 1.1;
    std::vector<double> ink;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        const double ratio = ColorConst::contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(back));
        if (ratio >= inkFrom)
            ink.insert(ink.end(), it.value(), ratio);
    }
    if (ink.empty())
        return std::nullopt;
    std::sort(ink.begin(), ink.end(), std::greater<>());
    const auto at = std::min(ink.size() - 1, static_cast<std::size_t>(share * static_cast<double>(ink.size())));
    return GlyphBody { QColor::fromRgb(back), ink[at] };
}
