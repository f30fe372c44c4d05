/*
 * Sets the home screen's simple switches and the port picked for deletion. Most operations
 * announce their change; the two plain loader ones only set the flag.
 */
#include "ui/plan/state/home_screen_flags.h"

void HomeScreenFlags::showLoader()
{
    // No announcement here, unlike `switchLoader`, which also sets `longLoad`.
    data_.loaderVisible = true;
}

void HomeScreenFlags::closeLoader()
{
    data_.loaderVisible = false;
}

void HomeScreenFlags::switchLoader(bool visible, bool longLoad)
{
    data_.loaderVisible = visible;
    data_.longLoad = longLoad;
    emit changed();
}

void HomeScreenFlags::takeStartFlags(bool newUser, bool welcomeCardVisible)
{
    // Both flags are set before the one announcement, so readers never see a half-updated pair.
    data_.newUser = newUser;
    data_.welcomeCardVisible = welcomeCardVisible;
    emit changed();
}

void HomeScreenFlags::endFirstRun()
{
    data_.newUser = false;
    emit changed();
}

void HomeScreenFlags::hideWelcomeCard()
{
    data_.welcomeCardVisible = false;
    emit changed();
}

void HomeScreenFlags::setQuitSaving(bool saving)
{
    data_.quitSaving = saving;
    emit changed();
}

void HomeScreenFlags::choosePortToDelete(std::string port)
{
    data_.portToDelete = std::move(port);
    emit changed();
}
