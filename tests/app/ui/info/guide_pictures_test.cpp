#include "kit/widgets/collapsible_section.h"
#include "kit/widgets/common_widget.h"
#include "platform/settings/app_assets.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "ui/info/how_to_use_screen.h"

#include <QFileInfo>
#include <QImage>
#include <QtMath>
#include <gtest/gtest.h>
#include <vector>

// The instructions' pictures of the import sheets: a value that wraps in its cell runs over the row's
// line, so just above and below every row line no letter is drawn; and the column letters and row
// numbers around the cells are text, 4.5:1 as the screen shows them.

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The rows of the picture that are a grid line across most of its width.
std::vector<int> rowLines(const QImage& image)
{
    const QRgb line = image.pixel(image.width() / 2, image.height() - 1);
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int same = 0;
        for (int x = 0; x < image.width(); ++x)
            same += image.pixel(x, y) == line;
        if (same > image.width() * 9 / 10)
            rows.push_back(y);
    }
    return rows;
}

} // namespace

TEST(GuidePictures, noCellTextRunsOverItsRowLines)
{
    for (const char* key : { "assets/spare_inventory.png", "assets/baplie_format.png",
             "assets/reefer_manifest_formate.png", "assets/import_nfc.png" }) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(AppAssets::load(key))) << key;
        image = image.convertToFormat(QImage::Format_RGB32);
        const std::vector<int> lines = rowLines(image);
        ASSERT_GE(lines.size(), 4u) << key;
        for (int y : lines) {
            for (int near : { y - 3, y - 2, y + 2, y + 3 }) {
                if (near < 0 || near >= image.height())
                    continue;
                int ink = 0;
                for (int x = 0; x < image.width(); ++x)
                    ink += isInk(image.pixel(x, near));
                EXPECT_EQ(ink, 0) << key << ": letters touch the row line at y " << y;
            }
        }
    }
}

namespace {

// Where the grid lines cross the band of column letters (`horizontal`) or the column of row numbers:
// the pixels along its edge that differ from the band's own colour.
std::vector<int> linesAcross(const QImage& image, bool horizontal)
{
    const QRgb band = image.pixel(2, 2);
    std::vector<int> lines;
    const int length = horizontal ? image.width() : image.height();
    for (int at = 0; at < length; ++at)
        if ((horizontal ? image.pixel(at, 2) : image.pixel(2, at)) != band)
            lines.push_back(at);
    return lines;
}

// The boxes between the lines of `lines` (a line may be two pixels wide), each as the span it covers.
std::vector<std::pair<int, int>> boxesBetween(const std::vector<int>& lines)
{
    std::vector<std::pair<int, int>> boxes;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1] - lines[i] > 4)
            boxes.push_back({ lines[i] + 1, lines[i + 1] - 1 });
    return boxes;
}

// The letters above the columns and the numbers beside the rows of a picture as shown (`shown`, the
// asset `drawn` shrunk to the page), 7:1 each. The boxes are found in the asset as drawn: shrunk, its thin
// grid lines fade into the band.
void expectFrameLabelsRead(const QImage& drawn, const QImage& shown, const std::string& name)
{
    // The first box down the left edge is the band of letters, the first across the top the column
    // of numbers (the corner where they meet holds nothing).
    const std::vector<std::pair<int, int>> down = boxesBetween(linesAcross(drawn, false));
    const std::vector<std::pair<int, int>> across = boxesBetween(linesAcross(drawn, true));
    ASSERT_GE(down.size(), 4u) << name;
    ASSERT_GE(across.size(), 3u) << name;
    const qreal scale = qreal(shown.width()) / drawn.width();
    const auto inShown = [&](std::pair<int, int> x, std::pair<int, int> y) {
        // Kept off the lines, which the shrinking spreads over the boxes' edges.
        return QRect(QPoint(qCeil(x.first * scale) + 1, qCeil(y.first * scale) + 1),
            QPoint(qFloor(x.second * scale) - 1, qFloor(y.second * scale) - 1));
    };
    std::vector<std::pair<std::string, QRect>> labels;
    for (std::size_t i = 1; i < across.size(); ++i)
        labels.push_back({ std::string(1, char('A' + i - 1)), inShown(across[i], down[0]) });
    for (std::size_t i = 1; i < down.size(); ++i)
        labels.push_back({ std::to_string(i), inShown(across[0], down[i]) });
    for (const auto& [label, area] : labels) {
        const std::optional<ContrastFault> reading = pixelContrast(shown, area);
        ASSERT_TRUE(reading) << name << " " << label;
        EXPECT_GE(reading->ratio, 7.0) << name << " \"" << label << "\": " << reading->fore.name().toStdString()
                                       << " on " << reading->back.name().toStdString();
    }
}

} // namespace

// The screen shrinks the pictures to its page (at most 600 wide), narrower still in a narrow window, down
// to the narrowest window the program takes.
TEST(GuidePictures, theColumnLettersAndRowNumbersRead7AtEveryWidthTheScreenTakes)
{
    HowToUseScreen guide;
    guide.containerSection()->setExpanded(true);
    guide.nfcSection()->setExpanded(true);
    guide.show();
    for (int width = CommonWidget::containerSize().minWidth; width <= 1280; width += width < 640 ? 20 : 320) {
        guide.resize(width, 900);
        runQueuedEvents();
        const QList<QWidget*> pictures = guide.findChildren<QWidget*>("guidePicture");
        ASSERT_EQ(pictures.size(), 4);
        for (QWidget* picture : pictures) {
            const QString asset = picture->property("asset").toString();
            const QString name = QStringLiteral("guide_%1_%2").arg(QFileInfo(asset).baseName()).arg(picture->width());
            QImage drawn;
            ASSERT_TRUE(drawn.loadFromData(AppAssets::load(asset))) << asset.toStdString();
            QImage shown = grabScreen(picture, name).convertToFormat(QImage::Format_RGB32);
            // The picture is drawn from the widget's left edge, in its proportions, as wide as it is shown.
            shown = shown.copy(0, 0,
                qMin(shown.width(), qRound(shown.height() * qreal(drawn.width()) / drawn.height())), shown.height());
            expectFrameLabelsRead(drawn.convertToFormat(QImage::Format_RGB32), shown, name.toStdString());
        }
    }
}
