#pragma once

class QWidget;

// Start-up hook of the information module: plugs the settings, instructions, privacy, terms, contact,
// application-update and theme screens into the home screen's drawer targets, gives the drawer the desktop
// download and review page addresses (when set), and opens the contact and terms screens from the
// sign-in and registration links. Call before the root is built.
void installInfoScreens();

// The home screen inside the update prompt's alert (checks the listing once, when first shown).
QWidget* withUpdateAlert(QWidget* homeScreen);
