#pragma once

// Plugs the repair forms' entry screen into the container screen and their summary into the home screen's
// drawer. Run once at start-up.
void installRepairReportRoutes();
