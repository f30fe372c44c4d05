#pragma once

#include "platform/core/lifetime.h"
#include "platform/core/observable_value.h"
#include "platform_base/service_locator.h"
#include "ship/database/database_helper.h"

#include <QDebug>
#include <QFuture>
#include <QObject>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ship {

// What the three patrol list holders share: the two busy flags and the redraw signal. `loader` is the
// patrol home screen's spinner (set at first), `loader2` the overlay of the list and editor screens.
// Every reload takes 0 (clear `loader` when done) or any other value (clear `loader2`).
class ListHolder : public QObject {
    Q_OBJECT
public:
    ObservableValue<bool> loader { true };
    ObservableValue<bool> loader2 { false };

    void closeLoader();
    void closeLoader2();
    void startLoader2();
    // What the holder's continuations, and those of others that work on it, are bound to.
    const Lifetime& life() const { return life_; }

    // Registers a new holder of kind T unless one is registered already; gives the registered one.
    template <class T> static T& ensureRegistered()
    {
        if (ServiceLocator::isRegistered<T>())
            return ServiceLocator::find<T>();
        return ServiceLocator::put(std::make_shared<T>());
    }

signals:
    // After every change of the lists or the flags: screens redraw.
    void changed();

protected:
    void clearLoader(int which);

    // One reload: `apply(result)` runs when no newer reload has started since, so only the newest
    // applies; the loader flag clears either way, also when the read fails.
    template <class T, class Apply> QFuture<void> applyLatest(QFuture<T> read, int loaderFlag, Apply apply)
    {
        const int ticket = ++latestTicket_;
        return read
            .then(life_.context(), life_([this, ticket, loaderFlag, apply](T result) {
                if (ticket == latestTicket_)
                    apply(std::move(result));
                clearLoader(loaderFlag);
            }))
            .onFailed(life_.context(), life_([this, loaderFlag](const std::exception& e) {
                qDebug() << "e____" << e.what();
                clearLoader(loaderFlag);
            }));
    }

    // After a write, `reload()`; a failed write is logged and lifts the overlay.
    template <class T, class Reload> QFuture<void> thenReload(QFuture<T> write, Reload reload)
    {
        const auto failed = life_([this](const std::exception& e) {
            qDebug() << "e____" << e.what();
            closeLoader2();
        });
        if constexpr (std::is_void_v<T>)
            return write.then(life_.context(), life_([reload] { return reload(); }))
                .unwrap()
                .onFailed(life_.context(), failed);
        else
            return write.then(life_.context(), life_([reload](T) { return reload(); }))
                .unwrap()
                .onFailed(life_.context(), failed);
    }

    // The reload of a list stored as texts (routes, patrols): on the store worker `readRows` gives the
    // rows and each row's text becomes a record by `fromText`, its id taken from the row key; an
    // unreadable text ends the list there, keeping the records before it. The newest reload fills
    // `rows` and `records`.
    template <class Row, class Record>
    QFuture<void> reloadStored(int loaderFlag, std::vector<Row> (*readRows)(SQLite::Database&),
        Record (*fromText)(const std::string&), std::optional<int64_t> Row::*rowId,
        std::optional<int64_t> Record::*recordId, std::vector<Row>& rows, std::vector<Record>& records)
    {
        auto read = DatabaseHelper::run([=](SQLite::Database& db) {
            std::pair<std::vector<Row>, std::vector<Record>> lists { readRows(db), {} };
            try {
                for (const Row& row : lists.first) {
                    lists.second.push_back(fromText(row.resource.value_or("")));
                    lists.second.back().*recordId = row.*rowId;
                }
            } catch (const std::exception& e) {
                qDebug() << "e____" << e.what();
            }
            return lists;
        });
        return applyLatest(read, loaderFlag, [&rows, &records](std::pair<std::vector<Row>, std::vector<Record>> lists) {
            rows = std::move(lists.first);
            records = std::move(lists.second);
        });
    }

    // Each holder ends it in its own destructor, before its lists go.
    Lifetime life_;

private:
    int latestTicket_ = 0;
};

} // namespace ship
