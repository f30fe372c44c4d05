#pragma once

// Plugs the patrol module into the root's named routes, the account screens' store clean-up and the
// drawer's patrol tile. Call once at start-up, before the root is built; the other modules plug their screens into
// HomeRoutes themselves.
void installHomeRoutes();
