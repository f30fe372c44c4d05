#pragma once

// Plugs the four imports' help dialogs (ImportHelpDialog) into the home screen's routes; part of
// ExchangeScreensRoutes::install().
void installImportHelpRoutes();
