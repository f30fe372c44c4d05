#pragma once

// Plugs the screens that are part of the program into the home screen's routes and the patrol store's
// clean-up into the account screens. Call once at start-up, before the root is built.
void installHomeRoutes();
