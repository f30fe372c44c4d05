/*
 * Keeps the checkpoint list and its by-tag map in step with the store, and runs the seed sheet
 * import and the full module import. Files are read on a background task, writes go through
 * DatabaseHelper, and continuations bound to life_ then touch the lists, the loader flags and the
 * toasts. Inserts, updates, deletes and the seed import leave the in-memory lists alone, so the
 * caller has to reload; the module import clears and reloads them itself. The duplicate tag checks
 * read checkPoints, so they are only as fresh as the last reload.
 */
#include "ship/controllers/home_controller.h"

#include "kit/widgets/common_widget.h"
#include "logic/stowage/import_file_pick.h"
#include "platform_base/background_task.h"
#include "ship/controllers/patrol_controller.h"
#include "ship/controllers/route_controller.h"
#include "ship/database/database_helper.h"
#include "ship/database/patrol_imports.h"
#include "ship/utils/sheet_rows_reader.h"
#include "ship/utils/text_list_file.h"
#include "ship/widgets/patrol_dialogs.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace ship {

namespace ps = patrol_statements;

QFuture<void> HomeController::getCheckPointData(int loaderFlag)
{
    return applyLatest(
        DatabaseHelper::instance().getCheckPointList(), loaderFlag, [this](std::vector<CheckPointDataList> list) {
            // The map copies its records out of the list, so it has to be filled before the list
            // is moved into checkPoints. Two records with tag "7" leave one map entry but stay two
            // items in the vector.
            std::map<std::string, CheckPointDataList> byTag;
            for (const CheckPointDataList& checkPoint : list)
                byTag[checkPoint.tagNumber.value_or("null")] = checkPoint;
            checkPoints = std::move(list);
            checkPointsByTag = std::move(byTag);
        });
}

QFuture<void> HomeController::insertCheckPointData(const CheckPointDataList& checkPoint)
{
    for (const CheckPointDataList& listed : checkPoints) {
        // Compares the optionals themselves, so a checkpoint without a tag counts as a duplicate
        // of a listed one that has none either.
        if (listed.tagNumber == checkPoint.tagNumber) {
            ::CommonWidget::commonToast("Tag is already added");
            return QtFuture::makeReadyFuture();
        }
    }
    // Success leaves loader2 as it is, for the caller's reload to clear; a failed write clears it
    // here, since the error is swallowed and the future completes normally.
    return DatabaseHelper::instance()
        .saveCheckPoint(checkPoint)
        .then(life_.context(), life_([](int64_t) {}))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qDebug() << "e____" << e.what();
            closeLoader2();
        }));
}

// An edit that keeps the tag writes the checkpoint row alone. A new tag also rewrites each given
// route that holds the old tag, and the copies of that route inside the given patrols, in the same
// transaction as the checkpoint.
QFuture<bool> HomeController::updateCheckPointData(const CheckPointDataList& checkPoint, const std::string& previousTag,
    const std::vector<PatrolDataList>& patrols, const std::vector<RouteDataList>& routes)
{
    // An absent tag counts as "" here, so a checkpoint without a tag and a previousTag of "" is
    // unchanged and skips the duplicate check.
    const bool tagChanged = checkPoint.tagNumber.value_or("") != previousTag;
    if (tagChanged) {
        for (const CheckPointDataList& listed : checkPoints) {
            if (listed.tagNumber == checkPoint.tagNumber) {
                ::CommonWidget::commonToast("Tag is already scaned to other checkpoint");
                return QtFuture::makeReadyFuture(false);
            }
        }
    }
    // patrols = patrols makes a non-const copy; a plain capture of the const reference would stay
    // const even in a mutable lambda, and the loop below edits it.
    return DatabaseHelper::runInTransaction([checkPoint, previousTag, tagChanged, patrols = patrols, routes](
                                                SQLite::Database& db) mutable {
        ps::updateCheckPoint(db, checkPoint);
        if (!tagChanged)
            return true;
        // Copies follow a new tag; an unchanged tag leaves the copies as they were.
        for (RouteDataList route : routes) {
            // The search uses the old tag, because the stored copies still carry it. Only the
            // first match in a route is replaced.
            auto copy = std::find_if(route.checkPointDataList.begin(), route.checkPointDataList.end(),
                [&](const CheckPointDataList& c) { return c.tagNumber.value_or("") == previousTag; });
            if (copy == route.checkPointDataList.end())
                continue;
            *copy = checkPoint;
            // The edited patrols persist across the outer loop. If routes 3 and 5 both change and
            // one patrol holds both, the second updatePatrol writes the patrol with both new
            // copies, not just the one for route 5.
            for (PatrolDataList& patrol : patrols) {
                for (RouteDataList& routeCopy : patrol.routeDataList) {
                    if (routeCopy.routeId == route.routeId) {
                        routeCopy = route;
                        ps::updatePatrol(db, patrol);
                        break;
                    }
                }
            }
            ps::updateRoutes(db, route);
        }
        return true;
    })
        .onFailed(life_.context(),
            life_(
                [this](const std::exception& e) {
                    qDebug() << "e____" << e.what();
                    closeLoader2();
                    return false;
                },
                [] { return false; }));
}

QFuture<void> HomeController::deleteCheckPoint(std::optional<int64_t> checkPointId)
{
    // A checkpoint without an id has no row to delete, so this completes at once without a toast.
    if (!checkPointId)
        return QtFuture::makeReadyFuture();
    return DatabaseHelper::instance()
        .deleteCheckpoint(*checkPointId)
        .then(life_.context(), life_([](int) {}))
        .onFailed(life_.context(), life_([this](const std::exception& e) {
            qDebug() << "Error deleting checkpoint: " << e.what();
            ::CommonWidget::commonToast(
                QStringLiteral("The checkpoint could not be deleted: %1").arg(QString::fromUtf8(e.what())));
            closeLoader2();
        }));
}

// Reads the sheet in the background, then imports its rows on the store. The unwrap joins both
// steps into one future, so the single handler at the end reports a failure of either.
QFuture<void> HomeController::handleExcelFile(const std::optional<FilePickerResult>& pick, const std::string& userName)
{
    if (!pick || pick->files.empty() || !SheetRowsReader::isWorkbookName(pick->files.front().name))
        return QtFuture::makeReadyFuture();
    const std::string path = pick->files.front().path;
    return runInBackground([path] {
        // QFileInfo also gives size 0 for a missing file, so an empty or missing file yields empty
        // rows instead of reaching the reader.
        if (QFileInfo(QString::fromStdString(path)).size() == 0)
            return patrol_imports::SheetRows {};
        return SheetRowsReader::readLastSheet(path);
    })
        .then(
            life_.context(), life_([userName](patrol_imports::SheetRows rows) {
                if (!patrol_imports::hasDataRows(rows))
                    return QtFuture::makeReadyFuture();
                return DatabaseHelper::runInTransaction([rows = std::move(rows), userName](SQLite::Database& db) {
                    patrol_imports::importSeedRows(db, rows, userName);
                });
            }))
        .unwrap()
        .onFailed(
            life_.context(), life_([](const std::exception& e) { PatrolDialogs::importFailed("seed sheet", e); }));
}

QFuture<std::optional<FilePickerResult>> HomeController::handleAllExcelFile(
    PatrolController& patrols, RouteController& routes)
{
    // Either controller may be destroyed while the picker is open or the import runs; QPointer
    // then turns null and its reload is skipped.
    QPointer<PatrolController> patrolHolder(&patrols);
    QPointer<RouteController> routeHolder(&routes);
    return FilePicker::instance()
        .pickFile({})
        .then(
            life_.context(), life_([this, patrolHolder, routeHolder](std::optional<FilePickerResult> pick) {
                // A cancelled pick is passed on as the result, with nothing read or cleared.
                if (!pick || pick->files.empty())
                    return QtFuture::makeReadyFuture(pick);
                if (pickedFileIsEmpty(pick->files.front()))
                    return QtFuture::makeExceptionalFuture<std::optional<FilePickerResult>>(
                        std::make_exception_ptr(EmptyImportFile(pick->files.front().name)));
                const std::string path = pick->files.front().path;
                return runInBackground([path] {
                    // A document of none of the module's lists would clear the module for nothing.
                    const OrderedJson document = TextListFile::read(path);
                    // A document that is not an object leaves data empty, so it meets the same
                    // refusal as an object without entries. One non-empty list out of the three is
                    // enough to pass.
                    ExportImportAllShipDataModel data;
                    if (document.is_object())
                        data = ExportImportAllShipDataModel::fromJson(document);
                    // Throwing here, before the transaction starts, keeps the stored data
                    // untouched.
                    if (data.checkPointsData.empty() && data.routesData.empty() && data.patrolsData.empty())
                        throw patrol_imports::RefusedFile(noModuleDataText);
                    return data;
                })
                    .then(
                        life_.context(), life_([](ExportImportAllShipDataModel data) {
                            return DatabaseHelper::runInTransaction([data = std::move(data)](SQLite::Database& db) {
                                patrol_imports::replaceModuleData(db, data);
                            });
                        }))
                    .unwrap()
                    .then(life_.context(), life_([this, patrolHolder, routeHolder, pick] {
                        // Runs only after the replacement succeeded. The old lists are emptied at
                        // once, so no stale record can be picked while the reloads are under way.
                        checkPoints.clear();
                        checkPointsByTag.clear();
                        if (routeHolder) {
                            routeHolder->routes.clear();
                            routeHolder->routeRows.clear();
                            routeHolder->getRouteDataFromDatabase(1);
                        }
                        if (patrolHolder) {
                            patrolHolder->patrols.clear();
                            patrolHolder->patrolRows.clear();
                            patrolHolder->getPatrolDataFromDatabase(1);
                        }
                        // The returned future waits for the checkpoint reload alone; the route and
                        // patrol reloads finish on their own. A failed checkpoint read is handled
                        // inside applyLatest, so the pick is still returned.
                        return getCheckPointData(1).then([pick] { return pick; });
                    }))
                    .unwrap();
            }))
        .unwrap();
}

} // namespace ship

#include "moc_home_controller.cpp"
