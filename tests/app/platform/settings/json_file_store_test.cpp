#include "platform/settings/json_file_store.h"
#include "platform/dialogs/toast.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::string storePath(const TempFolder& folder)
{
    return folder.file("preferences.json").toStdString();
}

void writeFile(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(JsonFileStoreTest, everyKindSurvivesAReloadFromTheFile)
{
    TempFolder folder;
    {
        JsonFileStore store(storePath(folder));
        store.setString("VoyageNo", "042E");
        store.setString("EDIFileName", "");
        store.setBool("CreateNewVoyage", true);
        store.setBool("isNewUser", false);
        store.setStringList("NewReportData", { "2024-03-05", "9:5", "31.00", "28.50", "05-03-2024 13:05:00" });
        store.setStringList("ExcelFileName", {});
        store.setString("removed", "x");
        store.remove("removed");
    }
    const JsonFileStore reloaded(storePath(folder));
    EXPECT_EQ(reloaded.getString("VoyageNo"), "042E");
    EXPECT_EQ(reloaded.getString("EDIFileName"), "");
    EXPECT_EQ(reloaded.getBool("CreateNewVoyage"), true);
    EXPECT_EQ(reloaded.getBool("isNewUser"), false);
    EXPECT_EQ(reloaded.getStringList("NewReportData"),
        (std::vector<std::string> { "2024-03-05", "9:5", "31.00", "28.50", "05-03-2024 13:05:00" }));
    EXPECT_EQ(reloaded.getStringList("ExcelFileName"), std::vector<std::string> {});
    EXPECT_FALSE(reloaded.containsKey("removed"));
    // A value is read only as the kind it was written with.
    EXPECT_EQ(reloaded.getString("CreateNewVoyage"), std::nullopt);
    EXPECT_EQ(reloaded.getBool("VoyageNo"), std::nullopt);
    EXPECT_EQ(reloaded.getStringList("VoyageNo"), std::nullopt);
}

TEST(JsonFileStoreTest, clearEmptiesTheFileToo)
{
    TempFolder folder;
    {
        JsonFileStore store(storePath(folder));
        store.setBool("showDialog", true);
        store.clear();
    }
    EXPECT_FALSE(JsonFileStore(storePath(folder)).containsKey("showDialog"));
}

TEST(JsonFileStoreTest, aDamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    const QByteArray damaged[] = { "{\"VoyageNo\": \"04", "[1, 2, 3]", "\"text\"", QByteArray("\0\xff\xfe", 3), "" };
    for (const QByteArray& bytes : damaged) {
        TempFolder folder;
        writeFile(storePath(folder), bytes);
        JsonFileStore store(storePath(folder));
        EXPECT_FALSE(store.containsKey("VoyageNo"));
        store.setString("VoyageNo", "043W");
        EXPECT_EQ(JsonFileStore(storePath(folder)).getString("VoyageNo"), "043W");
        if (!bytes.isEmpty()) {
            QFile kept(folder.file("preferences.json.damaged"));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << bytes.toStdString();
            EXPECT_EQ(kept.readAll(), bytes);
        }
    }
}

TEST(JsonFileStoreTest, withoutAPathItKeepsValuesInMemoryOnly)
{
    JsonFileStore store;
    store.setStringList("HighlightContainerList", { "ABCU1234567" });
    EXPECT_EQ(store.getStringList("HighlightContainerList"), std::vector<std::string> { "ABCU1234567" });
}

TEST(JsonFileStoreTest, onAFullDiskTheFileKeepsItsOlderValuesAndTheUserIsTold)
{
    FullDisk disk;
    const std::string path = disk.file("preferences.json").toStdString();
    {
        JsonFileStore store(path);
        store.setString("VoyageNo", "042E");
        store.setBool("isNewUser", false);
    }
    const std::string older = fileContent(QString::fromStdString(path));
    QWidget window;
    window.resize(400, 300);
    window.show();
    Toast::setHost(&window);
    disk.fill();
    {
        JsonFileStore store(path);
        store.setString("VoyageNo", "043W");
        store.setStringList("NewReportData", { "2024-03-05", "9:5" });
        store.remove("isNewUser");
        // This run still sees what was set.
        EXPECT_EQ(store.getString("VoyageNo"), "043W");
        EXPECT_FALSE(store.containsKey("isNewUser"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(Toast::currentMessage().startsWith("The settings could not be saved: Cannot write "))
            << Toast::currentMessage().toStdString();
    }
    Toast::setHost(nullptr);
    EXPECT_EQ(fileContent(QString::fromStdString(path)), older);
    disk.release();
    const JsonFileStore reloaded(path);
    EXPECT_EQ(reloaded.getString("VoyageNo"), "042E");
    EXPECT_EQ(reloaded.getBool("isNewUser"), false);
}
