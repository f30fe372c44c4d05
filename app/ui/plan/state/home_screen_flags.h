#pragma once

#include "ui/plan/state/home_state_group.h"

#include <optional>
#include <string>

// The home screen's own switches as its readers see them: the loading overlay, the welcome card, the
// first run, the quit question's busy state and the port chosen for deletion.
struct ScreenFlagsView {
    bool newUser = false;
    bool welcomeCardVisible = false;
    bool loaderVisible = true;
    bool longLoad = false;
    bool quitSaving = false;
    std::optional<std::string> portToDelete;
};

// The flags group of the home screen's state: the one place its fields are assigned. The operations
// announce `changed`, which the screen's overlay and welcome card redraw from, all but `showLoader` and
// `closeLoader`, which switch the overlay for the next redraw only.
class HomeScreenFlags : public HomeStateGroupOf<ScreenFlagsView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    void showLoader();
    void closeLoader();
    // The overlay on (with the long-wait text or not) or off, shown at once.
    void switchLoader(bool visible, bool longLoad = false);
    // Preferences "isNewUser" and "showDialog" as read at start.
    void takeStartFlags(bool newUser, bool welcomeCardVisible);
    void endFirstRun();
    void hideWelcomeCard();
    void setQuitSaving(bool saving);
    void choosePortToDelete(std::string port);
};
