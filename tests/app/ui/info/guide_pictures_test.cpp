#include "platform/settings/app_assets.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

// The instructions' pictures of the import sheets: a value that wraps in its cell runs over the row's
// line, so just above and below every row line no letter is drawn.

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
