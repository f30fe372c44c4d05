#pragma once

#include "models/data_info.h"

#include <functional>
#include <memory>
#include <optional>

class Lifetime;
class QWidget;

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

    // Each step goes on only while the screen's `life` lasts; its dialogs open over `screen`.
    static void run(QWidget* screen, const Lifetime& life, Request request, BusyChange setBusy, Done done);

private:
    static void checkNumber(QWidget* screen, const Lifetime& life, std::shared_ptr<Request> request,
        std::optional<DataInfo> occupant, BusyChange setBusy, Done done);
    static void commit(const Lifetime& life, std::shared_ptr<Request> request, std::optional<DataInfo> occupant,
        std::optional<DataInfo> holder, BusyChange setBusy, Done done);
};
