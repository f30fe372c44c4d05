#pragma once

// Plugs the stowage list viewer, the templates screen, the all-data screen and the four import help
// dialogs into the home screen's routes. Run once at start-up, before the root is built.
class ExchangeScreensRoutes {
public:
    static void install();
};
