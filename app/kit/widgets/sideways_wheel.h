#pragma once

class QAbstractScrollArea;

// Shift with the mouse wheel scrolls `area` sideways, as far as the wheel alone scrolls a list down: the
// system's lines per notch, 40 px each, so a notch moves every area by 120 px on a system of three lines,
// whatever its columns. Qt's own scroll areas take shift as "a page up or down" instead, so a table no
// taller than its rows did not move at all. A system that turns shift + wheel into a sideways turn itself
// is taken as it comes. Every table and strip that scrolls sideways installs it; the wheel on the area's
// viewport (what its children pass on) is what it takes.
void scrollSidewaysOnShiftWheel(QAbstractScrollArea* area);
