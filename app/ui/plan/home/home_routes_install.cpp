#include "ui/plan/home/home_routes_install.h"

#include "ship/database/database_helper.h"
#include "ui/accounts/account_form_parts.h"

void installHomeRoutes()
{
    // Logout, account deletion and a different account's sign-in empty the patrol store.
    AccountFormParts::setPatrolCleaner(
        [](bool withRuns) { return ship::DatabaseHelper::instance().cleanDatabase(withRuns); });
}
