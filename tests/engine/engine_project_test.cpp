/*
 * Checks how an engine project names its files and where the engine looks for them. A base folder
 * is only joined with fixed file names; relative paths become absolute later, in UiEngine,
 * starting from the program's folder. The last two tests change the working folder to show that it
 * plays no part in this.
 */
#include "engine/engine_project.h"
#include "engine/ui_engine.h"
#include "engine_fixture.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(EngineProject, namesTheApplicationsFilesUnderTheBaseFolder)
{
    const engine::EngineProject project = engine::EngineProject::forBaseFolder("data");
    EXPECT_EQ(project.assetsPath, "data/app_assets");
    EXPECT_EQ(project.icuDataPath, "data/icudtl.dat");
    EXPECT_EQ(project.aotLibraryPath, "data/app.so");
    EXPECT_TRUE(project.entrypoint.empty());
    EXPECT_TRUE(project.entrypointArguments.empty());
    EXPECT_EQ(project.firstSetting, 0);
    EXPECT_EQ(project.secondSetting, 0);
}

// Restores the working folder a test changes.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(previous_); }

private:
    // Initialised before the constructor's body runs, so it still holds the folder that was
    // current before the change.
    QString previous_ = QDir::currentPath();
};

TEST(EngineProject, relativePathsResolveAgainstTheProgramsFolderNotTheWorkingFolder)
{
    TempFolder working;
    // Declared after the temporary folder and so destroyed first: the process leaves that folder
    // before its object goes away.
    WorkingFolder change(working.path());
    const QString programFolder = QCoreApplication::applicationDirPath();
    EXPECT_EQ(engine::UiEngine::resolvedPath("data/app.so").toStdString(),
        QDir(programFolder).filePath("data/app.so").toStdString());
    // The dot segments are resolved too: "./data/../data/app_assets" ends as data/app_assets.
    EXPECT_EQ(engine::UiEngine::resolvedPath("./data/../data/app_assets").toStdString(),
        QDir(programFolder).filePath("data/app_assets").toStdString());
    EXPECT_EQ(engine::UiEngine::resolvedPath("/opt/vantrel/data/app.so").toStdString(), "/opt/vantrel/data/app.so");
}

TEST(EngineProject, aLibraryPlantedInTheWorkingFolderIsNeverLoaded)
{
    TempFolder working;
    QDir(working.path()).mkpath("planted");
    // A copy of the real fixture library, so the file's contents would not be the reason for a
    // failed load.
    ASSERT_TRUE(QFile::copy(testBinPath("host_fixture/data/app.so"), working.file("planted/app.so")));
    WorkingFolder change(working.path());

    engine::EngineProject project = FixtureProject();
    project.aotLibraryPath = "planted/app.so";
    engine::UiEngine engine(project);
    EXPECT_FALSE(engine.load());
    // The error names the program's folder, which shows where the path was resolved.
    EXPECT_TRUE(engine.errorText().contains(QCoreApplication::applicationDirPath()))
        << engine.errorText().toStdString();
}

} // namespace
