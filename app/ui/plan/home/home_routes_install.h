#pragma once

// Plugs the patrol store's clean-up into the account screens and the drawer. Call once at start-up,
// before the root is built; the other modules plug their screens into HomeRoutes themselves.
void installHomeRoutes();
