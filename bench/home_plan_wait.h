#pragma once

class ContainerLayoutScreen;

// Until the home screen's plan is computed and drawn and the overlay is gone, then `settleMs` longer:
// the paints and the scroll that follow the plan's arrival belong to what brought it.
void waitForPlan(ContainerLayoutScreen& screen, int patienceMs, int settleMs);
