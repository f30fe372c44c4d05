/*
 * Draws the first sheet of a workbook asset into an image. The cell texts are first copied out as
 * strings, then column widths are measured, then the header height, which depends on those widths,
 * and only then is the image made and painted. Painting goes from back to front: paper, bands,
 * letters, rows, grid lines. The first row is taken as the header and sets the number of columns;
 * cells further right in later rows are not drawn.
 */
#include "ui/sheet_picture.h"

#include "kit/look/color_const.h"
#include "kit/look/font_const_style.h"
#include "platform/settings/app_assets.h"
#include "platform/workbooks/cell_address.h"
#include "platform/workbooks/workbook_reader.h"

#include <QDebug>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

constexpr int rowHeight = 26;
constexpr int indexWidth = 28;
constexpr int padding = 6;
// Headers wider than this wrap onto more lines, as a sheet with wrapped header cells shows them.
constexpr int maxHeaderWidth = 96;

} // namespace

QImage SheetPicture::ofAsset(const QString& assetKey, const QWidget* context, qreal devicePixelRatio)
{
    // Holds copies of the texts, so nothing below needs the workbook, which goes at the end of the
    // try block.
    std::vector<std::vector<QString>> cells;
    try {
        const QByteArray bytes = AppAssets::load(assetKey);
        const WorkbookReader book
            = WorkbookReader::fromBytes(std::string(bytes.constData(), std::size_t(bytes.size())));
        const WorkbookSheet& sheet = book.sheet(0);
        for (std::uint32_t row = 0; row < sheet.rowCount(); ++row) {
            std::vector<QString> line;
            for (const SheetCell& cell : sheet.paddedRow(row))
                line.push_back(QString::fromStdString(cell.value().value_or("")));
            cells.push_back(std::move(line));
        }
    } catch (const std::exception& e) {
        // A missing or broken asset costs only the picture: the caller gets a null image and the
        // log the reason.
        qWarning() << "no picture of" << assetKey << ":" << e.what();
        return {};
    }
    // Must come before cells.front() is used, which is undefined on an empty vector.
    if (cells.empty())
        return {};

    const QFont font = FontConstStyle::poppins(11);
    QFont bold = FontConstStyle::poppins(11, 600);
    const QFontMetrics plainMetrics(font), boldMetrics(bold);
    const std::size_t columns = cells.front().size();
    // 40 is the least width of a column, so one with empty cells still shows.
    std::vector<int> widths(columns, 40);
    for (std::size_t c = 0; c < columns; ++c) {
        const int header = boldMetrics.horizontalAdvance(cells.front()[c]) + 2 * padding;
        // Only the header is capped. A header of 120 pixels needs 132 with its padding and is cut
        // to 96, so it wraps; a value of 100 pixels below it then widens the column to 112,
        // because data rows have a fixed height and need their text on one line.
        widths[c] = std::max(widths[c], std::min(header, maxHeaderWidth));
        for (std::size_t r = 1; r < cells.size(); ++r)
            if (c < cells[r].size())
                widths[c] = std::max(widths[c], plainMetrics.horizontalAdvance(cells[r][c]) + 2 * padding);
    }
    int headerHeight = rowHeight;
    for (std::size_t c = 0; c < columns; ++c) {
        // The header is measured as it will be drawn, wrapped inside the padding: a column of 96
        // leaves 84 pixels for text. The 1000 is only a generous height for the measurement.
        const QRect needed = boldMetrics.boundingRect(
            QRect(0, 0, widths[c] - 2 * padding, 1000), Qt::TextWordWrap | Qt::AlignLeft, cells.front()[c]);
        headerHeight = std::max(headerHeight, needed.height() + 2 * padding);
    }
    int width = indexWidth;
    for (int w : widths)
        width += w;
    const int rows = int(cells.size());
    // Row r (from 0) starts below the letters; the header row is as tall as its longest wrapped text.
    auto topOf = [&](int r) { return rowHeight + (r == 0 ? 0 : headerHeight + (r - 1) * rowHeight); };
    auto heightOf = [&](int r) { return r == 0 ? headerHeight : rowHeight; };
    // One past the last row gives the bottom edge. With 3 rows and a header of 40 it is 26 + 40 +
    // 2 * 26 = 118.
    const int height = topOf(rows);

    // The extra pixel each way holds the closing grid lines, which are drawn at x = width and y =
    // height.
    QImage image(QSize(width + 1, height + 1) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    // From here on the painter works in logical units, so the measured sizes are used unscaled
    // while the image has more pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    const QColor paper = ColorConst::cardColor(context), ink = ColorConst::textColor(context),
                 quiet = ColorConst::secondaryTextColor(context), grid = ColorConst::tableBorderColor(context),
                 band = ColorConst::of(ColorRole::pageBackground, context);
    QColor headerFill = ColorConst::blueColor();
    // Mostly transparent, so the header is a tint over the paper and its text stays readable.
    headerFill.setAlpha(40);
    image.fill(paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The frame of letters and numbers.
    p.fillRect(QRect(0, 0, width, rowHeight), band);
    p.fillRect(QRect(0, 0, indexWidth, height), band);
    p.setFont(font);
    p.setPen(quiet);
    int x = indexWidth;
    for (std::size_t c = 0; c < columns; ++c) {
        p.drawText(QRect(x, 0, widths[c], rowHeight), Qt::AlignCenter,
            QString::fromStdString(columnLetters(std::uint32_t(c))));
        x += widths[c];
    }
    for (int r = 0; r < rows; ++r) {
        const int top = topOf(r);
        p.setPen(quiet);
        p.setFont(font);
        p.drawText(QRect(0, top, indexWidth, heightOf(r)), Qt::AlignCenter, QString::number(r + 1));
        x = indexWidth;
        for (std::size_t c = 0; c < columns; ++c) {
            const QRect cell(x, top, widths[c], heightOf(r));
            if (r == 0)
                p.fillRect(cell, headerFill);
            p.setPen(ink);
            p.setFont(r == 0 ? bold : font);
            // A row shorter than the header gives empty text here instead of a read past its end.
            const QString text = c < cells[std::size_t(r)].size() ? cells[std::size_t(r)][c] : QString();
            p.drawText(
                cell.adjusted(padding, 0, -padding, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
            x += widths[c];
        }
    }
    // The lines come last, since the header fill and the bands would otherwise cover them.
    p.setPen(grid);
    x = indexWidth;
    p.drawLine(x, 0, x, height);
    for (int w : widths) {
        x += w;
        p.drawLine(x, 0, x, height);
    }
    for (int r = 0; r <= rows; ++r)
        p.drawLine(0, topOf(r), width, topOf(r));
    p.drawRect(QRect(0, 0, width, height));
    return image;
}
