/*
 * Every operation here writes its data first and emits `changed` last, so a directly connected
 * slot already finds the new values in `view()`; clearing empties both voyage fields before the
 * single signal.
 */
#include "ui/plan/state/home_session.h"

void HomeSession::takeEdiFileName(std::string name)
{
    data_.ediFileName = std::move(name);
    emit changed();
}

void HomeSession::takeVoyages(std::vector<VoyageModel> voyages)
{
    data_.voyages = std::move(voyages);
    emit changed();
}

void HomeSession::takeUser(AccountState::User user)
{
    data_.currentUser = std::move(user);
    emit changed();
}

void HomeSession::takeUserRecord(LoginUserDetail record)
{
    data_.userRecord = std::move(record);
    emit changed();
}

void HomeSession::clearVoyage()
{
    data_.voyages.clear();
    data_.ediFileName = std::string();
    emit changed();
}
