#pragma once

#include "bench_arguments.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "ship/database/database_helper.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>
#include <string>

// 100,000 run rows in one patrol store of a private folder: 500 days of 4 rounds over 50 checkpoints,
// spread over five routes of "Night round". The newest round is the open one.
namespace patrol_bench {

const int days = benchSize(500, 20);
constexpr int rounds = 4;
constexpr int checkPoints = 50;
constexpr int routes = 5;
constexpr const char* patrolName = "Night round";

inline std::string tag(int checkPoint)
{
    return "TAG-" + std::to_string(checkPoint);
}

inline std::string routeOf(int checkPoint)
{
    return "Deck " + std::to_string(checkPoint % routes);
}

// A run's start as the run screen writes it: "yyyy-MM-dd HH:mm", one round every six hours.
inline std::string runTime(int day, int round)
{
    return QDate(2024, 1, 1).addDays(day).toString("yyyy-MM-dd").toStdString() + " " + (round * 6 < 10 ? "0" : "")
        + std::to_string(round * 6) + ":00";
}

inline ship::ViewPatrolModal rowOf(int day, int round, int checkPoint, bool complete)
{
    ship::ViewPatrolModal row;
    row.patrol = patrolName;
    row.route = routeOf(checkPoint);
    row.userName = "officer@ship.test";
    row.CPId = "Checkpoint " + std::to_string(checkPoint + 1);
    row.location = "Frame " + std::to_string(checkPoint * 4);
    row.tagNo = tag(checkPoint);
    row.tagTime = runTime(day, round) + ":10";
    row.selectedDateAndTime = runTime(day, round);
    row.isComplete = complete;
    return row;
}

struct RunStore {
    QTemporaryDir dir;
    RunStore()
    {
        ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(dir.path().toStdString()));
        ship::DatabaseHelper::runInTransaction([](SQLite::Database& db) {
            for (int day = 0; day < days; ++day)
                for (int round = 0; round < rounds; ++round)
                    for (int c = 0; c < checkPoints; ++c)
                        ship::patrol_statements::saveViewData(
                            db, rowOf(day, round, c, !(day == days - 1 && round == rounds - 1)));
        }).waitForFinished();
    }
};

inline RunStore& store()
{
    static RunStore instance;
    return instance;
}

} // namespace patrol_bench
