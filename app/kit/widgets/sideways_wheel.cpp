#include "kit/widgets/sideways_wheel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int unitsPerNotch = 120;
// One line of the wheel, the same in every area: a table's own sideways step is a share of its width
// (over 300 px a notch in a narrow window), which skipped columns unread.
constexpr int pixelsPerLine = 40;

class ShiftWheelFilter final : public QObject {
public:
    explicit ShiftWheelFilter(QAbstractScrollArea* area)
        : QObject(area)
        , area_(area)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ShiftModifier))
            return false;
        const QPoint delta = wheel->angleDelta();
        const int units = delta.x() != 0 ? delta.x() : delta.y();
        if (units != 0) {
            QScrollBar* bar = area_->horizontalScrollBar();
            const int pixels = units * QApplication::wheelScrollLines() * pixelsPerLine / unitsPerNotch;
            // A fine wheel's small turns still move.
            bar->setValue(bar->value() - (pixels != 0 ? pixels : (units > 0 ? 1 : -1)));
        }
        wheel->accept();
        return true;
    }

private:
    QAbstractScrollArea* area_;
};

} // namespace

void scrollSidewaysOnShiftWheel(QAbstractScrollArea* area)
{
    // The viewport gets the wheel before the area does.
    area->viewport()->installEventFilter(new ShiftWheelFilter(area));
}
