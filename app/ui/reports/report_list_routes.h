#pragma once

// Plugs the temperature report list into the home screen's routes. Run once at start-up.
void installReportListRoutes();
