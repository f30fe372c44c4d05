/*
 * Holds guarded pointers to scroll bars owned elsewhere and, on request, slides each live one to
 * its own maximum.
 */
#include "ui/plan/container_layout_screen_scroll_controller.h"

#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

BayScrollController::BayScrollController(QObject* parent)
    : QObject(parent)
{
}

void BayScrollController::attach(QScrollBar* bar)
{
    if (bar && std::find(bars_.begin(), bars_.end(), bar) == bars_.end())
        bars_.emplace_back(bar);
}

void BayScrollController::detach(QScrollBar* bar)
{
    // Entries whose bar was destroyed have turned null and go too.
    std::erase_if(bars_, [bar](const QPointer<QScrollBar>& held) { return held.isNull() || held == bar; });
}

void BayScrollController::animateToMaxExtent(int durationMs)
{
    // Runs from the event loop, so bars attached meanwhile are included; destroying the controller
    // cancels it.
    QTimer::singleShot(0, this, [this, durationMs] {
        for (const QPointer<QScrollBar>& bar : bars_) {
            if (bar.isNull())
                continue;
            // The bar owns its animation; with no start value set, it begins at the current
            // position.
            auto* animation = new QPropertyAnimation(bar.data(), "value", bar.data());
            animation->setDuration(durationMs);
            animation->setEasingCurve(QEasingCurve::OutCubic);
            animation->setEndValue(bar->maximum());
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
    });
}

#include "moc_container_layout_screen_scroll_controller.cpp"
