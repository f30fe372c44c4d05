// Draws the four pictures of the instructions screen: the first rows of each import sheet as a
// spreadsheet shows them. Usage: draw_guide_pictures <assets folder>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Sheet {
    QString file;
    std::vector<int> widths; // per column, logical pixels
    QStringList header;
    std::vector<QStringList> rows;
};

constexpr int scale = 2;
constexpr int rowHeight = 26;
constexpr int headerHeight = 40;
constexpr int indexWidth = 30;

constexpr int cellPadding = 4;

void draw(Sheet sheet, const QString& folder)
{
    QFont font("Poppins");
    font.setPixelSize(11);
    QFont bold = font;
    bold.setWeight(QFont::DemiBold);
    // The column letters and row numbers are text too, and the screen shows the picture at half this
    // size or less: the stem of an "I" or a "1" of a lighter weight never reaches its colour there.
    QFont frame = font;
    frame.setWeight(QFont::Bold);
    // A value stays on one line inside its row: a column is at least as wide as its longest value
    // (headers may wrap in their taller row).
    const QFontMetricsF metrics(font);
    for (std::size_t c = 0; c < sheet.widths.size(); ++c)
        for (const QStringList& row : sheet.rows)
            if (int(c) < row.size())
                sheet.widths[c] = std::max(
                    sheet.widths[c], int(std::ceil(metrics.horizontalAdvance(row[int(c)]))) + 2 * cellPadding + 2);
    int width = indexWidth;
    for (int w : sheet.widths)
        width += w;
    const int rows = 1 + static_cast<int>(sheet.rows.size());
    const int height = rowHeight + headerHeight + (rows - 1) * rowHeight;
    QImage image(width * scale + 1, height * scale + 1, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    const QColor grid(0xC8, 0xCC, 0xD2), band(0xEE, 0xF1, 0xF5), headerFill(0xD9, 0xEC, 0xF7), ink(0x1E, 0x1E, 0x1E);
    // Column letters and row numbers, as a spreadsheet frames its cells, in the cells' ink: a narrow window
    // shrinks the picture, and a thin letter ("I", "J", "1") then keeps only part of its colour; a greyer
    // ink left it under 7:1.
    p.fillRect(QRectF(0, 0, width, rowHeight), band);
    p.fillRect(QRectF(0, 0, indexWidth, height), band);
    p.setPen(ink);
    p.setFont(frame);
    int x = indexWidth;
    for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
        p.drawText(QRectF(x, 0, sheet.widths[c], rowHeight), Qt::AlignCenter, QString(QChar('A' + int(c))));
        x += sheet.widths[c];
    }
    for (int r = 0; r < rows; ++r) {
        const qreal top = rowHeight + (r == 0 ? 0 : headerHeight + (r - 1) * rowHeight);
        const qreal h = r == 0 ? headerHeight : rowHeight;
        p.setPen(ink);
        p.setFont(frame);
        p.drawText(QRectF(0, top, indexWidth, h), Qt::AlignCenter, QString::number(r + 1));
        x = indexWidth;
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            const QRectF cell(x, top, sheet.widths[c], h);
            if (r == 0)
                p.fillRect(cell, headerFill);
            const QStringList& values = r == 0 ? sheet.header : sheet.rows[std::size_t(r - 1)];
            const QString text = int(c) < values.size() ? values[int(c)] : QString();
            p.setPen(ink);
            p.setFont(r == 0 ? bold : font);
            p.drawText(cell.adjusted(cellPadding, 0, -cellPadding, 0),
                Qt::AlignVCenter | (r == 0 ? Qt::AlignHCenter | Qt::TextWordWrap : Qt::AlignLeft), text);
            x += sheet.widths[c];
        }
    }
    p.setPen(QPen(grid, 1.0 / scale * 2));
    x = indexWidth;
    p.drawLine(QPointF(x, 0), QPointF(x, height));
    for (int w : sheet.widths) {
        x += w;
        p.drawLine(QPointF(x, 0), QPointF(x, height));
    }
    for (int r = 0; r <= rows; ++r) {
        const qreal y = rowHeight + (r == 0 ? 0 : headerHeight + (r - 1) * rowHeight);
        p.drawLine(QPointF(0, y), QPointF(width, y));
    }
    p.drawRect(QRectF(0, 0, width, height));
    p.end();
    const QString path = folder + "/" + sheet.file;
    if (!image.save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_guide_pictures <assets folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const char* weight : { "400", "600", "700" })
        QFontDatabase::addApplicationFont(folder + "/fonts/poppins-latin-" + weight + "-normal.woff2");

    const std::vector<Sheet> sheets {
        { "baplie_format.png", { 34, 84, 50, 50, 96, 62, 48, 50, 64, 62 },
            { "No.", "Cargo", "POL", "POD", "Container No.", "Weight (MT)", "Type", "Temp", "Position", "Class/UN" },
            { { "1", "Bananas", "COPOS", "NLRTM", "VNTU1000010", "28.4", "45R1", "13.3", "010282", "" },
                { "2", "Frozen fish", "COPOS", "DEHAM", "VNTU1000021", "27.9", "45R1", "-18.0", "010484", "" },
                { "3", "Chemicals", "COPOS", "NLRTM", "VNTU2000032", "21.0", "22G1", "", "050212", "3/1203" } } },
        { "reefer_manifest_formate.png", { 96, 84, 50, 50, 56, 56, 44, 44, 44, 40 },
            { "Container No.", "Cargo", "POL", "POD", "Set Temp", "Vent (CBM)", "RH %", "CO2 %", "O2 %", "CA" },
            { { "VNTU1000010", "Bananas", "COPOS", "NLRTM", "13.3", "0", "90", "5", "3", "YES" },
                { "VNTU1000021", "Frozen fish", "COPOS", "DEHAM", "-18.0", "0", "", "", "", "NO" },
                { "VNTU1000043", "Avocados", "COPOS", "NLRTM", "5.0", "25", "85", "", "", "NO" } } },
        { "spare_inventory.png", { 84, 116, 72, 80, 62, 62, 58, 58 },
            { "Manufacturer", "Part Name", "Last Part No.", "Previous Part No.", "Qty to keep", "Qty on board",
                "Price / pc", "Total" },
            { { "Maker A", "Compressor contactor", "", "", "4", "3", "25.00", "100.00" },
                { "Maker A", "Evaporator fan motor", "", "", "2", "2", "140.00", "280.00" },
                { "Maker B", "Temperature sensor", "", "", "6", "5", "18.50", "111.00" } } },
        { "import_nfc.png", { 150, 150, 150 }, { "Checkpoint", "Route", "Patrol" },
            { { "Engine room entrance", "Engine room round", "Night patrol" },
                { "Steering gear room", "Engine room round", "Night patrol" },
                { "Engine room entrance", "Fire station check", "Weekly safety patrol" },
                { "Bosun store", "Deck round", "Night patrol" } } },
    };
    for (const Sheet& sheet : sheets)
        draw(sheet, folder);
    return 0;
}
