#pragma once

// A stowage import over the voyage the officer chose to replace. The import reads and checks the picked
// file first; only a file it accepts empties the voyage's tables (and the readings, unless they are kept)
// in the transaction that stores it, so a refused file, a cancelled pick or a failing store leaves every
// row as it was.
struct VoyageReplacement {
    bool keepReadings = true;
};
