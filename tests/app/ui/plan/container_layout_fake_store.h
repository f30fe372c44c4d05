/*
 * Gives the home screen tests a data source made of plain vectors, with helpers that build
 * readings for it. A test fills the vectors, hands the store to a state, and later looks at the
 * counter and the recorded ids to see what the state asked for. Queries answer with futures that
 * are already finished, so any delay a test sees comes from the state's own work.
 */
#pragma once

#include "common/store/reading_mark.h"
#include "models/data_info.h"
#include "models/temp_data_model.h"
#include "models/voyage_model.h"
#include "ui/plan/container_layout_data_source.h"

#include <QFuture>
#include <QtCore/qfuture.h>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

// A reading of the container, with the error code and alert flag its cell's marks answer to.
inline TempDataModel reading(const std::string& number, std::optional<std::string> errorCode = std::nullopt,
    std::optional<int64_t> alerts = std::nullopt)
{
    TempDataModel model;
    model.containerNo = number;
    model.errorCode = std::move(errorCode);
    model.haveInputAlerts = alerts;
    return model;
}

// `count` readings of distinct containers, numbered with `prefix` (four letters) and seven digits from 0.
inline std::vector<TempDataModel> numberedReadings(const char* prefix, std::size_t count,
    std::optional<std::string> errorCode = std::nullopt, std::optional<int64_t> alerts = std::nullopt)
{
    std::vector<TempDataModel> readings;
    readings.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Seven digits is a minimum width: index 12 with prefix "ALRT" gives "ALRT0000012".
        // snprintf cuts a longer text to the buffer.
        char number[32];
        std::snprintf(number, sizeof number, "%s%07zu", prefix, i);
        readings.push_back(reading(number, errorCode, alerts));
    }
    return readings;
}

// An in-memory store for the home screen's state: stowage rows, readings, voyages and repair rows,
// recording the deletions asked of it. Flags make the reading of all readings or a deletion of rows fail.
class ContainerLayoutFakeStore : public ContainerLayoutDataSource {
public:
    std::vector<DataInfo> stowageRows;
    std::vector<TempDataModel> readings;
    std::vector<VoyageModel> voyageRows;
    std::vector<RepairReportData> repairRows;
    std::vector<MaerskReeferMalfunctionReportModel> maerskRows;
    // Holds each id passed to a deletion that was carried out, even one that matched no row.
    std::vector<int64_t> deletedStowageIds;
    // Affects the two reads that count in `readingReads`; the query by date and time still
    // answers.
    bool failReadingRead = false;
    std::optional<int64_t> failDeletingId;
    // Raised before the failure check, so a failed read counts too. Tests use it to tell whether a
    // read was started at all.
    int readingReads = 0;

    QFuture<std::vector<TempDataModel>> getAllTempData() override
    {
        ++readingReads;
        if (failReadingRead)
            return failed<std::vector<TempDataModel>>();
        // The future holds a copy, so changing `readings` afterwards does not alter an answer
        // already given.
        return QtFuture::makeReadyFuture(readings);
    }
    QFuture<std::shared_ptr<const std::vector<ReadingMark>>> getReadingMarks() override
    {
        ++readingReads;
        if (failReadingRead)
            return failed<std::shared_ptr<const std::vector<ReadingMark>>>();
        return QtFuture::makeReadyFuture(marks());
    }
    // The marks of `readings`, as the store reads them.
    std::shared_ptr<const std::vector<ReadingMark>> marks() const
    {
        auto marks = std::make_shared<std::vector<ReadingMark>>();
        for (const TempDataModel& r : readings) {
            // An error code of one space counts as a fault, an empty one does not. The alert mark
            // needs a stored 0: a missing value compares unequal to 0 and raises none.
            marks->push_back(ReadingMark { r.containerNo, r.reportDate, r.reportTime,
                r.errorCode && !r.errorCode->empty(), r.haveInputAlerts == 0, r.createdTempReportDate.has_value() });
        }
        return marks;
    }
    QFuture<std::vector<TempDataModel>> getTempReportDataDateTimeVise(
        const std::string& reportDate, const std::string& reportTime) override
    {
        std::vector<TempDataModel> rows;
        for (const auto& reading : readings) {
            if (reading.reportDate == reportDate && reading.reportTime == reportTime)
                rows.push_back(reading);
        }
        return QtFuture::makeReadyFuture(rows);
    }
    // As one unit: an id listed in `failDeletingId` fails the whole deletion and deletes nothing.
    QFuture<int> deleteBaplieContainersIdVise(std::vector<int64_t> ids) override
    {
        // Checked before the loop, so a refused deletion leaves both the rows and the recorded ids
        // untouched.
        if (failDeletingId && std::find(ids.begin(), ids.end(), *failDeletingId) != ids.end())
            return failed<int>();
        int deleted = 0;
        for (int64_t id : ids) {
            deletedStowageIds.push_back(id);
            // Adds the number of rows removed, so an unknown or repeated id adds 0.
            deleted += static_cast<int>(std::erase_if(stowageRows, [id](const DataInfo& row) { return row.id == id; }));
        }
        return QtFuture::makeReadyFuture(deleted);
    }
    QFuture<std::vector<VoyageModel>> getVoyageDataFromVoyageNo(const std::string& voyageNo) override
    {
        std::vector<VoyageModel> rows;
        for (const auto& voyage : voyageRows) {
            if (voyage.voyageNo == voyageNo)
                rows.push_back(voyage);
        }
        return QtFuture::makeReadyFuture(rows);
    }
    QFuture<std::shared_ptr<std::vector<DataInfo>>> getBaplieContainerTable() override
    {
        // Each call makes its own vector, so a caller that edits the result does not change the
        // store's rows.
        return QtFuture::makeReadyFuture(std::make_shared<std::vector<DataInfo>>(stowageRows));
    }
    QFuture<std::vector<RepairReportData>> getAllRepairReportData() override
    {
        return QtFuture::makeReadyFuture(repairRows);
    }
    QFuture<std::vector<MaerskReeferMalfunctionReportModel>> getAllMaerskReeferRepairReportData() override
    {
        return QtFuture::makeReadyFuture(maerskRows);
    }

private:
    template <class T> static QFuture<T> failed()
    {
        // The error travels inside the future and is thrown when the result is taken. A test of
        // the failure toast expects this exact text.
        return QtFuture::makeExceptionalFuture<T>(
            std::make_exception_ptr(std::runtime_error("database or disk is full")));
    }
};
