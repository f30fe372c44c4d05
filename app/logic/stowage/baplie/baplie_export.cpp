#include "logic/stowage/baplie/baplie_export.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/baplie/baplie_writer.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/background_task.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QPromise>
#include <stdexcept>

namespace {

// Writes the bytes whole, replacing a file of that name; gives the path.
std::string writeDownload(const std::string& name, const std::string& bytes)
{
    const std::string path = StandardFolders::instance().downloads() + "/" + name;
    whole_file::write(path, bytes);
    return path;
}

} // namespace

BaplieExport::BaplieExport(BaplieScreenHost& host, QObject* parent)
    : QObject(parent)
    , host_(host)
{
}

QFuture<std::optional<std::string>> BaplieExport::exportAddedContainerEdi()
{
    auto promise = std::make_shared<QPromise<std::optional<std::string>>>();
    QFuture<std::optional<std::string>> future = promise->future();
    promise->start();
    const std::function<void(std::optional<std::string>)> finish = [promise](std::optional<std::string> path) {
        promise->addResult(std::move(path));
        promise->finish();
    };
    try {
        host_.showLoader(false);
        if (!BaplieWriter::reusesHeader(host_.importedFileName())) {
            writeText(nullptr, finish);
            return future;
        }
        SqlHelperVoyage::getLoadFilePathTable().then(
            this, [this, finish](QFuture<std::shared_ptr<std::string>> stored) {
                try {
                    writeText(stored.result(), finish);
                } catch (...) {
                    fail(baplieErrorText(std::current_exception()), finish);
                }
            });
    } catch (...) {
        fail(baplieErrorText(std::current_exception()), finish);
    }
    return future;
}

void BaplieExport::writeText(
    std::shared_ptr<std::string> storedText, const std::function<void(std::optional<std::string>)>& finish)
{
    const Clock::TimePoint instant = Clock::instance().now();
    const LocalDateTime now = DatePattern::toLocal(instant);
    const int64_t epochMilliseconds
        = std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch()).count();
    // The segments of a ship's 150,000 containers take seconds to build: a worker builds and joins them
    // from the screen's own rows, and the window's thread only takes the bytes' pointer. The stored file's
    // text (tens of megabytes) is moved out on the worker too, so the window never copies or frees it.
    runInBackground([containers = host_.containerList(), importedFileName = host_.importedFileName(),
                        stored = std::move(storedText), now]() -> std::shared_ptr<const std::string> {
        const std::optional<std::string> storedText
            = stored ? std::optional<std::string>(std::move(*stored)) : std::nullopt;
        const std::optional<std::vector<std::string>> segments
            = BaplieWriter::buildSegments(*containers, importedFileName, storedText, now);
        if (!segments)
            return nullptr;
        return std::make_shared<const std::string>(BaplieWriter::joinSegments(*segments));
    })
        .then(this,
            [this, finish, name = BaplieWriter::fileName(now, epochMilliseconds)](
                QFuture<std::shared_ptr<const std::string>> built) {
                try {
                    std::shared_ptr<const std::string> bytes = built.result();
                    if (!bytes) {
                        fail("The imported baplie file is no longer stored", finish);
                        return;
                    }
                    host_.closeLoader();
                    write(name, std::move(bytes), finish);
                } catch (...) {
                    fail(baplieErrorText(std::current_exception()), finish);
                }
            });
}

void BaplieExport::write(const std::string& name, std::shared_ptr<const std::string> bytes,
    const std::function<void(std::optional<std::string>)>& finish)
{
    runInBackground([name, bytes = std::move(bytes)] {
        return writeDownload(name, *bytes);
    }).then(this, [this, finish](QFuture<std::string> written) {
        try {
            const std::string path = written.result();
            finish(path);
            host_.showDownloadFileLocationPopup(path);
        } catch (...) {
            fail(baplieErrorText(std::current_exception()), finish);
        }
    });
}

void BaplieExport::fail(const std::string& message, const std::function<void(std::optional<std::string>)>& finish)
{
    try {
        host_.closeLoader();
        host_.showToast(message);
    } catch (const std::exception& e) {
        qWarning() << "Stowage export could not report:" << e.what();
    }
    finish(std::nullopt);
}

#include "moc_baplie_export.cpp"
