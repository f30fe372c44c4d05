/*
 * Gives the spares tests a ready environment: a host double that records what the section asks of
 * it, service doubles in the service locator, a shown window, and builders for rows, files and
 * workbooks. SetUp starts the store before it registers the services, and TearDown closes dialogs,
 * drops the services and ends with the store. Tests steer the doubles through the shared pointers
 * kept here, since the locator holds the same objects. Workbooks are made and read by a Python
 * script, so the app's reader and writer are checked against another library rather than against
 * each other.
 */
#pragma once

#include "engine/method_channel.h"
#include "kit/dialogs/toast.h"
#include "models/inventory_part_excel_data_model.h"
#include "models/inventory_part_use_by_user_model.h"
#include "platform/core/clock.h"
#include "platform/doubles/fake_file_picker.h"
#include "platform/doubles/fake_system_file_opener.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "support/python_runner.h"
#include "support/store_fixture.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/alarms_spares/sync_spares_screen_host.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <nlohmann/json.hpp>

// The sync screen as the spares section sees it.
class RecordingSyncHost final : public SyncSparesScreenHost {
public:
    explicit RecordingSyncHost(QWidget* parent)
        : parent_(parent)
    {
    }
    bool isShown() const override { return shown; }
    void showLoader() override
    {
        busy = true;
        // The count is never lowered, so it still shows that a loader was opened after `busy` has
        // gone back to false.
        ++loaderShown;
    }
    void closeLoader() override { busy = false; }
    // Paths pile up in call order; a test waits for the first one to learn that an export has got
    // as far as telling where its file is.
    void showDownloadFileLocationPopup(const std::string& path) override { dialogPaths.push_back(path); }
    QWidget* dialogParent() override { return parent_; }

    bool shown = true;
    bool busy = false;
    int loaderShown = 0;
    std::vector<std::string> dialogPaths;

private:
    QWidget* parent_;
};

// A main store in a private folder, the file picker, opener and clock doubles, and a window.
class SparesScreenFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put<FilePicker>(picker);
        ServiceLocator::put<SystemFileOpener>(opener);
        ServiceLocator::put<Clock>(clock);
        window.resize(1000, 720);
        window.show();
        Toast::setHost(&window);
    }
    void TearDown() override
    {
        // topDialog() is asked again after each finish, so nested dialogs go one by one, and their
        // queued events run while the services are still registered.
        while (QWidget* dialog = topDialog()) {
            finishDialog(dialog);
            QApplication::processEvents();
        }
        // The host is a bare pointer to `window`, which dies with the fixture, so it is cleared
        // while the window still exists.
        Toast::setHost(nullptr);
        ServiceLocator::reset();
        StoreFixture::TearDown();
    }

    // Blocks without running the event loop. It suits work that finishes off this thread; a future
    // that needs an event handled here would never end.
    template <class T> static T await(QFuture<T> future) { return future.result(); }
    static void await(QFuture<void> future) { future.waitForFinished(); }

    // Keeps the event loop running between checks, so queued UI callbacks get their turn. A
    // timeout gives false, which the caller has to assert on.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // `actual` fills both quantities: stockLine("P1", "10", "12.5") is "Part P1" with target 10
    // and actual 10. The values stay text, so a count such as "ten" can be stored too.
    static InventoryPartExcelDataModel stockLine(const char* number, const char* actual, const char* price)
    {
        InventoryPartExcelDataModel line;
        line.manufacturer = "Carrier";
        line.partName = std::string("Part ") + number;
        line.lastPartNumber = number;
        line.targetQty = actual;
        line.actualQty = actual;
        line.pricePerPiece = price;
        return line;
    }
    // One use counts for one piece. `when` is kept as the text given, without being parsed.
    static InventoryPartUseByUserModel useOf(const char* number, const char* user, const std::string& when)
    {
        InventoryPartUseByUserModel use;
        use.manufacturer = "Carrier";
        use.containerNo = "MSCU1234567";
        use.partName = std::string("Part ") + number;
        use.lastPartNumber = number;
        use.userId = user;
        use.totalUsePart = "1";
        use.partUseDateAndTime = when;
        return use;
    }

    // The workbook at `path` as openpyxl reads it.
    static nlohmann::json readBack(const std::string& path)
    {
        return nlohmann::json::parse(runPythonScript("spares_workbook_tool.py", { "read", path }));
    }
    // A workbook made by openpyxl from `spec`, in the test's folder under `name`.
    std::string makeWorkbook(const std::string& name, const nlohmann::json& spec)
    {
        const std::string path = folder.file(QString::fromStdString(name)).toStdString();
        runPythonScript("spares_workbook_tool.py", { "make", path }, spec.dump());
        return path;
    }
    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const QString path = folder.file(QString::fromStdString(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The size is passed along, so empty content makes an existing file of zero bytes. The
        // file is closed on return, before the caller uses the path.
        file.write(bytes.data(), qint64(bytes.size()));
        return path.toStdString();
    }
    // The next open-file dialog cannot be shown; `picker->pickFailure = nullptr` ends it.
    void failPicking()
    {
        picker->pickFailure = std::make_exception_ptr(engine::PlatformException("busy", "the file dialog is busy"));
    }
    void pickNext(const std::string& path)
    {
        PlatformFile file;
        file.path = path;
        // The name comes from the last part of the path, so the extension the section sees is the
        // one given to the file.
        file.name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        picker->nextPick = FilePickerResult { { file } };
    }
    // Sorted by name and without subfolders. A folder that does not exist gives an empty list, so
    // a test can ask before anything was written.
    static std::vector<std::string> filesIn(const QString& folderPath)
    {
        std::vector<std::string> names;
        for (const QString& name : QDir(folderPath).entryList(QDir::Files, QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }
    QString downloads() const { return folder.path() + "/Downloads"; }
    QString documents() const { return folder.path() + "/Documents"; }

    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeSystemFileOpener> opener = std::make_shared<FakeSystemFileOpener>();
    // One set instant, so whatever is derived from this clock does not depend on when the test
    // runs.
    std::shared_ptr<FixedClock> clock
        = std::make_shared<FixedClock>(Clock::TimePoint(std::chrono::milliseconds(1797242400000)));
    QWidget window;
};
