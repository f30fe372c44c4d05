/*
 * Gives store tests a database under a temporary folder of their own, with small builders for its
 * rows. SetUp points the StandardFolders service at that folder before a test touches the store,
 * and TearDown closes the database before it removes the service. Store calls return futures, and
 * await turns each into a plain result while the event loop keeps running.
 */
#pragma once

#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "kit/dialogs/toast.h"
#include "ship/database/database_helper.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QFuture>
#include <QWidget>
#include <gtest/gtest.h>

// A fresh patrol store in a private Documents folder for each test.
class PatrolStoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(folder.path().toStdString()));
        toastHost.resize(400, 300);
        Toast::setHost(&toastHost);
    }
    void TearDown() override
    {
        // toastHost dies with the fixture, so Toast has to let go of it first.
        Toast::setHost(nullptr);
        ServiceLocator::reset();
        // The wait ends the close before the folder member is destroyed.
        ship::DatabaseHelper::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
    }

    // Waits for a store operation, running the UI thread's events so continuations run.
    template <class T> static T await(QFuture<T> future)
    {
        while (!future.isFinished())
            QCoreApplication::processEvents();
        // Both branches rethrow an exception the future holds, so a failed store job fails the
        // test.
        if constexpr (!std::is_void_v<T>)
            return future.result();
        else
            future.waitForFinished();
    }

    static ship::DatabaseHelper& store() { return ship::DatabaseHelper::instance(); }

    static ship::CheckPointDataList checkPoint(
        const std::string& tag, const std::string& location = "", const std::string& name = "")
    {
        ship::CheckPointDataList c;
        // Name and location default to texts made from the tag: checkPoint("B2") is "Checkpoint
        // B2" at "Deck B2".
        c.checkPointName = name.empty() ? "Checkpoint " + tag : name;
        c.userName = "officer@ship.test";
        c.location = location.empty() ? "Deck " + tag : location;
        c.tagNumber = tag;
        return c;
    }

    static ship::RouteDataList route(const std::string& name, const std::vector<std::string>& tags)
    {
        ship::RouteDataList r;
        r.routeId = 0;
        r.routeName = name;
        for (const std::string& tag : tags)
            r.checkPointDataList.push_back(checkPoint(tag));
        return r;
    }

    static ship::ViewPatrolModal runRow(const std::string& patrol, const std::string& runTime, const std::string& tag,
        bool complete, const std::string& tagTime = "")
    {
        ship::ViewPatrolModal row;
        row.patrol = patrol;
        row.route = "R1";
        row.tagNo = tag;
        row.selectedDateAndTime = runTime;
        row.isComplete = complete;
        row.tagTime = tagTime;
        return row;
    }

    TempFolder folder;
    QWidget toastHost;
};
