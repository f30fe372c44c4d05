#pragma once

class QAbstractScrollArea;

// Shift with the mouse wheel scrolls `area` sideways, as far as the wheel alone would scroll it down
// (the system's lines per notch, each a step of the sideways bar). Qt's own scroll areas take shift as
// "a page up or down" instead, so a table no taller than its rows did not move at all. A system that
// turns shift + wheel into a sideways turn itself is taken as it comes. Every table that scrolls
// sideways installs it.
void scrollSidewaysOnShiftWheel(QAbstractScrollArea* area);
