/*
 * Listens to both scroll bars of an area and, after each change of value, sends its window a mouse
 * move at the pointer's present position.
 */
#include "kit/widgets/hover_follows_scroll.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWindow>

namespace {

void tellWhereThePointerIs(QAbstractScrollArea* area)
{
    // A held button belongs to a drag (of the bar itself, say), which its own moves already follow.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // There is nothing to refresh before the window has a native handle or while the pointer is
    // outside the rows.
    QWindow* window = area->window()->windowHandle();
    const QPoint global = QCursor::pos();
    if (!window || !area->viewport()->rect().contains(area->viewport()->mapFromGlobal(global)))
        return;
    // The move goes to the window rather than to the viewport, so Qt finds the widget under the
    // pointer itself.
    const QPointF local = window->mapFromGlobal(QPointF(global));
    QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, Qt::NoButton,
        QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

} // namespace

void keepHoverUnderPointer(QAbstractScrollArea* area)
{
    for (QScrollBar* bar : { area->verticalScrollBar(), area->horizontalScrollBar() })
        QObject::connect(bar, &QScrollBar::valueChanged, area, [area] { tellWhereThePointerIs(area); });
}
