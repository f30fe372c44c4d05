#pragma once

class QAbstractScrollArea;

// Qt tells a widget that the pointer is over it only when the pointer moves. A list scrolled by the wheel
// slides its rows under a pointer that stands still, and the row it has left keeps its hover look. Once
// `area` has scrolled, the window is told again where the pointer is, so the hover follows the row now
// under it.
void keepHoverUnderPointer(QAbstractScrollArea* area);
