#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

// Receives the marker that runEventsPostedSoFar posts.
class PostedEventsMarker final : public QObject {
public:
    static constexpr QEvent::Type markerType = QEvent::User;
    bool reached = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != markerType)
            return QObject::event(event);
        reached = true;
        return true;
    }
};

// Runs the application's events until a marker posted now has been handled, so every event posted
// before it has run: a queued notice or continuation, a deferred layout, a repaint (posted at low
// priority, so the marker goes below that). The wait of a test that shows something did not happen
// and has no later event to wait for. False when the marker was not handled within five seconds.
inline bool runEventsPostedSoFar()
{
    PostedEventsMarker marker;
    QCoreApplication::postEvent(&marker, new QEvent(PostedEventsMarker::markerType), Qt::LowEventPriority - 1);
    return QTest::qWaitFor([&] { return marker.reached; }, 5000);
}
