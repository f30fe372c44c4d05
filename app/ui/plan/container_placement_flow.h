#pragma once

#include "models/data_info.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

// The add and update forms' save after their field checks: the container at the position, then the
// holder of the number, each refused while a voyage exists and otherwise offered for removal in a
// dialog; then the deletes and the write as one unit.
class ContainerPlacementFlow {
public:
    struct Request {
        DataInfo record;
        // The row being edited; none for a new container.
        std::optional<int64_t> editedId;
        bool hasVoyage = false;
        bool checkPosition = true;
    };
    using BusyChange = std::function<void(bool busy)>;
    // Called once at the end: true when the record was written.
    using Done = std::function<void(bool written)>;

    static void run(QWidget* screen, Request request, BusyChange setBusy, Done done);

private:
    static void checkNumber(QPointer<QWidget> screen, std::shared_ptr<Request> request,
        std::optional<DataInfo> occupant, BusyChange setBusy, Done done);
    static void commit(QPointer<QWidget> screen, std::shared_ptr<Request> request, std::optional<DataInfo> occupant,
        std::optional<DataInfo> holder, BusyChange setBusy, Done done);
};
