/*
 * Runs an asset through the picker twice and checks the name, size, bytes and place of the copy,
 * then checks that a missing asset ends in an exception and that a formatter upper-cases text in
 * place. The picker tests lean on process-wide state: the asset root, and in the first test also
 * the registered folder service. So the root is set before a pick and reset at the end of each
 * test.
 */
#include "kit/widgets/pick_asset_file.h"
#include "platform_base/service_locator.h"

#include "kit/widgets/upper_case_text_formatter.h"
#include "platform/settings/app_assets.h"
#include "platform_base/standard_folders.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

TEST(PickAssetFile, copiesTheAssetIntoAPrivateTemporaryFolderAndReplacesItNextTime)
{
    TempFolder temp;
    ServiceLocator::put(std::make_shared<FixedStandardFolders>(temp.path().toStdString()));
    QDir(temp.path()).mkpath("assets/examples");
    AppAssets::setRoot(temp.file("assets"));
    QFile asset(temp.file("assets/examples/NFC_Checkpoints_and_routes_default.xlsx"));
    ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
    asset.write("sheet");
    asset.close();

    auto pick = [] {
        auto future = PickAssetFile::pickExcelFIle("assets/examples/NFC_Checkpoints_and_routes_default.xlsx");
        // qWaitFor runs the event loop while it polls, so work that finishes through queued events
        // can complete before result() is asked for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
        return future.result();
    };
    const FilePickerResult first = pick();
    const FilePickerResult second = pick();
    ASSERT_EQ(first.files.size(), 1u);
    const PlatformFile& file = first.files[0];
    EXPECT_EQ(file.name, "NFC_Checkpoints_and_routes_default.xlsx");
    EXPECT_EQ(file.size, 5);
    EXPECT_EQ(file.bytes, (std::vector<char> { 's', 'h', 'e', 'e', 't' }));
    // An equal path shows that the second copy took the place of the first instead of landing
    // beside it.
    EXPECT_EQ(second.files[0].path, file.path);

    const QFileInfo folder(QFileInfo(QString::fromStdString(file.path)).absolutePath());
    EXPECT_TRUE(folder.absoluteFilePath().startsWith(
        QFileInfo(QString::fromStdString(StandardFolders::instance().temporary())).absoluteFilePath()));
    // With the prefix check above, this places the copy strictly below the temporary folder, not
    // directly in it.
    EXPECT_NE(folder.absoluteFilePath(),
        QFileInfo(QString::fromStdString(StandardFolders::instance().temporary())).absoluteFilePath());
    // The mask covers read and write for group and others; execute bits and the owner's own rights
    // are not examined.
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup), 0);
    AppAssets::setRoot({});
}

TEST(PickAssetFile, aMissingAssetFailsTheFuture)
{
    TempFolder temp;
    AppAssets::setRoot(temp.path());
    auto future = PickAssetFile::pickExcelFIle("assets/none.xlsx");
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
    // The failure is stored in the future and rethrown by result(), so waiting for isFinished()
    // does not reveal it.
    EXPECT_THROW(future.result(), std::runtime_error);
    AppAssets::setRoot({});
}

TEST(UpperCaseTextFormatter, upperCasesTheNewTextAndKeepsTheCaret)
{
    UpperCaseTextFormatter formatter;
    QString text = "abc";
    int cursor = 3;
    formatter.formatEditUpdate("ab", text, cursor);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(cursor, 3);
}
