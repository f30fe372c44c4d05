#include "logic/stowage/baplie/baplie_export.h"
#include "common/store/sql_helper_voyage.h"
#include "logic/stowage/baplie/baplie_error_text.h"
#include "logic/stowage/baplie/baplie_writer.h"
#include "models/data_info.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform_base/background_task.h"
#include "platform_base/freed_memory.h"
#include "platform_base/standard_folders.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QPromise>
#include <stdexcept>

namespace {

// The pieces of the file go to the disk in blocks of this size.
constexpr std::size_t blockBytes = 1 << 20;

// Writes the message into the Downloads folder as it is made, replacing a file of that name; gives the
// path, or nothing (and no file) when the header is to be reused but no stored text exists. Neither the
// message nor its segments are ever held whole: at a ship's 150,000 containers they made hundreds of
// megabytes that the C library kept for reuse long after the export.
std::optional<std::string> writeDownload(const std::string& name, const std::vector<DataInfo>& containers,
    const std::string& importedFileName, const std::optional<std::string>& storedText, const LocalDateTime& now)
{
    const std::string path = StandardFolders::instance().downloads() + "/" + name;
    std::optional<whole_file::Writer> writer;
    std::string block;
    block.reserve(blockBytes + 4096);
    const bool made
        = BaplieWriter::forEachSegment(containers, importedFileName, storedText, now, [&](std::string_view segment) {
              if (!writer)
                  writer.emplace(path);
              block.append(segment).append("'\n");
              if (block.size() >= blockBytes) {
                  writer->append(block);
                  block.clear();
              }
          });
    if (!made)
        return std::nullopt;
    writer->append(block);
    writer->commit();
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
            life_.context(), life_([this, finish](QFuture<std::shared_ptr<std::string>> stored) {
                try {
                    writeText(stored.result(), finish);
                } catch (...) {
                    fail(baplieErrorText(std::current_exception()), finish);
                }
            }));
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
    // The segments of a ship's 150,000 containers take seconds to make: a worker makes and writes them
    // from the screen's own rows. The stored file's text (tens of megabytes) is moved out on the worker
    // too, so the window never copies or frees it.
    runInBackground([containers = host_.containerList(), importedFileName = host_.importedFileName(),
                        stored = std::move(storedText), now,
                        name = BaplieWriter::fileName(now, epochMilliseconds)]() mutable -> std::optional<std::string> {
        std::optional<std::string> path;
        {
            const std::optional<std::string> storedText
                = stored ? std::optional<std::string>(std::move(*stored)) : std::nullopt;
            path = writeDownload(name, *containers, importedFileName, storedText, now);
        }
        // What the export made and held goes back to the system, as the other large jobs' memory does.
        containers.reset();
        stored.reset();
        returnFreedMemory();
        return path;
    }).then(life_.context(), life_([this, finish](QFuture<std::optional<std::string>> written) {
        try {
            const std::optional<std::string> path = written.result();
            if (!path) {
                fail("The imported baplie file is no longer stored", finish);
                return;
            }
            host_.closeLoader();
            finish(path);
            host_.showDownloadFileLocationPopup(*path);
        } catch (...) {
            fail(baplieErrorText(std::current_exception()), finish);
        }
    }));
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
