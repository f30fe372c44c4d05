#pragma once

#include "platform/observable_value.h"
#include "platform/service_locator.h"

#include <QObject>
#include <memory>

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
    // Each reload takes a ticket; only the newest reload's result is applied.
    int takeTicket() { return ++latestTicket_; }
    bool isLatest(int ticket) const { return ticket == latestTicket_; }

private:
    int latestTicket_ = 0;
};

} // namespace ship
