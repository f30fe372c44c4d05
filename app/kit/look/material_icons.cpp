/*
 * Draws icons as text in a font that joins a whole name into one glyph. The font is registered on
 * first use and its family name kept in a static string. icon builds on pixmap, pixmap on paint
 * and paint on font, which loads the font, so callers need not call load first.
 */
#include "kit/look/material_icons.h"

#include "platform/settings/app_assets.h"

#include <QDebug>
#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr const char* fontFile = "assets/fonts/material-icons-latin-400-normal.woff2";
constexpr qreal disabledOpacity = 0.38;

QString& loadedFamily()
{
    static QString family;
    return family;
}

} // namespace

bool MaterialIcons::load()
{
    static bool tried = false;
    // The flag is set before the attempt, so a failed load is warned about once and not tried
    // again; later calls just return false.
    if (!std::exchange(tried, true)) {
        const int id = QFontDatabase::addApplicationFont(AppAssets::path(fontFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty())
            qWarning() << "icon font not loaded:" << fontFile;
        else
            loadedFamily() = families.front();
    }
    return !loadedFamily().isEmpty();
}

QFont MaterialIcons::font(int pixelSize)
{
    load();
    QFont font(loadedFamily());
    font.setPixelSize(pixelSize);
    // Without this Qt could borrow glyphs from another font, and has() might accept a character
    // the icon font lacks.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

bool MaterialIcons::has(const QString& name)
{
    if (!load() || name.isEmpty())
        return false;
    QTextLayout layout(name, font(24));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A known name collapses into a single glyph, while an unknown one stays a string of letters
    // with several glyphs or runs.
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
        return false;
    // Index 0 is the font's missing-glyph mark, which a single unknown character can produce.
    return runs.front().glyphIndexes().front() != 0;
}

void MaterialIcons::paint(QPainter& painter, const QRectF& box, const QString& name, const QColor& color)
{
    // The shorter side sets the size, so the icon fits a box that is not square.
    const int size = qRound(std::min(box.width(), box.height()));
    painter.save();
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, name);
    painter.restore();
}

QPixmap MaterialIcons::pixmap(const QString& name, const QColor& color, int pixelSize, qreal devicePixelRatio)
{
    // 24 pixels at ratio 2 give a 48 by 48 image, still painted in coordinates up to 24.
    QPixmap pixmap(QSize(pixelSize, pixelSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, QRectF(0, 0, pixelSize, pixelSize), name, color);
    return pixmap;
}

QIcon MaterialIcons::icon(const QString& name, const QColor& color, int pixelSize)
{
    QIcon icon;
    icon.addPixmap(pixmap(name, color, pixelSize), QIcon::Normal);
    QColor faded = color;
    // The colour's own alpha is scaled, not replaced: 0.5 becomes 0.19.
    faded.setAlphaF(color.alphaF() * disabledOpacity);
    icon.addPixmap(pixmap(name, faded, pixelSize), QIcon::Disabled);
    return icon;
}
