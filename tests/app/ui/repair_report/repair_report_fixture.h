#pragma once

#include "app/ui/containers/container_screens_fixture.h"
#include "platform/doubles/fake_system_file_opener.h"
#include "platform_base/service_locator.h"
#include "support/top_dialog.h"
#include "ui/repair_report/create_repair_report_screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The repair-report entry screen of one container over a real store, with a recording file opener.
class RepairReportFixture : public ContainerScreensFixture {
protected:
    void SetUp() override
    {
        ContainerScreensFixture::SetUp();
        ServiceLocator::put<SystemFileOpener>(opener);
    }
    void TearDown() override
    {
        ServiceLocator::remove<SystemFileOpener>();
        ContainerScreensFixture::TearDown();
    }

    CreateRepairReportScreen* openEntry(const std::string& containerNumber = "ABCU1234567")
    {
        VoyageModel voyage;
        voyage.vesselName = "NORTHERN STAR";
        voyage.voyageNo = "245E";
        DataInfo manifest;
        manifest.containerNumber = containerNumber;
        manifest.nameOfCargo = "Apples";
        manifest.portOfOrigin = "NLRTM";
        return shown(
            new CreateRepairReportScreen(std::nullopt, manifest, voyage, "45R1", containerNumber, "", "010203"));
    }
    // The entry screen's form once it is of type `Form` and its opening load has ended.
    template <class Form> Form* loadedForm(CreateRepairReportScreen* entry)
    {
        Form* form = nullptr;
        EXPECT_TRUE(waitFor([&] {
            form = qobject_cast<Form*>(entry->form());
            return form && form->isLoaded();
        }));
        return form;
    }
    // A button's label as shown ("&&" shows one "&").
    static QString labelOf(const QPushButton* button) { return button->text().replace("&&", "&"); }
    QStringList downloads(const QString& pattern) const
    {
        return QDir(folder.path() + "/Downloads").entryList({ pattern }, QDir::Files, QDir::Name);
    }
    // With VANTREL_GRAB_DIR set, a written workbook (a path, or a name in the Downloads folder) is kept
    // there to be rendered and looked at.
    void keepForLooking(const QString& file) const
    {
        const QString grabs = qEnvironmentVariable("VANTREL_GRAB_DIR");
        if (grabs.isEmpty())
            return;
        QDir().mkpath(grabs);
        const QString target = QDir(grabs).filePath(QFileInfo(file).fileName());
        QFile::remove(target);
        QFile::copy(QDir(folder.path() + "/Downloads").filePath(file), target);
    }

    // A plain file takes the place of the folder, so nothing can be written into it ("Not a directory").
    static void blockFolder(const QString& path)
    {
        QDir(path).removeRecursively();
        QFile blocker(path);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // The lines of the top dialog of a write that failed, title first.
    static QStringList writeFailure()
    {
        QWidget* dialog = topDialog();
        if (!dialog || dialog->objectName() != "writeFailedPopup")
            return { "<no write failure shown>" };
        return QStringList { dialog->findChild<QLabel*>("dialogTitle")->text() }
        + dialog->findChild<QLabel*>("dialogContent")->text().split('\n');
    }

    std::shared_ptr<FakeSystemFileOpener> opener = std::make_shared<FakeSystemFileOpener>();
};
