#pragma once

#include <cstddef>

class ContainerLayoutScreen;

// Until the home screen's plan is computed and drawn and the overlay is gone, then `settleMs` longer:
// the paints and the scroll that follow the plan's arrival belong to what brought it.
void waitForPlan(ContainerLayoutScreen& screen, int patienceMs, int settleMs);

// How many stowage rows the home screen's plan holds.
std::size_t planRowCount(ContainerLayoutScreen& screen);
