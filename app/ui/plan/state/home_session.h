#pragma once

#include "common/accounts/account_state.h"
#include "models/login_user_detail.h"
#include "models/voyage_model.h"
#include "ui/plan/state/home_state_group.h"

#include <optional>
#include <string>
#include <vector>

// What the home screen works on, as its readers see it: the last imported stowage file, the voyage and
// the signed-in account with its record.
struct SessionView {
    std::optional<std::string> ediFileName;
    // The voyage rows of the current voyage number; the first is the current voyage.
    std::vector<VoyageModel> voyages;
    std::optional<AccountState::User> currentUser;
    std::optional<LoginUserDetail> userRecord;
};

// The session group of the home screen's state: the one place its fields are assigned. Every operation
// that changes them announces `changed`, which the panels, the drawer and the file lines redraw from.
class HomeSession : public HomeStateGroupOf<SessionView> {
public:
    using HomeStateGroupOf::HomeStateGroupOf;

    void takeEdiFileName(std::string name);
    void takeVoyages(std::vector<VoyageModel> voyages);
    void takeUser(AccountState::User user);
    void takeUserRecord(LoginUserDetail record);
    // The voyage's data was cleared: no voyage and no stowage file any more; the account stays.
    void clearVoyage();
};
