#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QScrollBar;

// The one horizontal scroll position that every bay strip of the home screen follows: moving it moves
// all attached strips at once, while a drag moves only the strip dragged.
class BayScrollController : public QObject {
    Q_OBJECT
public:
    explicit BayScrollController(QObject* parent = nullptr);

    void attach(QScrollBar* bar);
    void detach(QScrollBar* bar);

    // After the next frame, animates every attached strip to its right end over `durationMs`, easing out.
    void animateToMaxExtent(int durationMs = 300);

private:
    std::vector<QPointer<QScrollBar>> bars_;
};
