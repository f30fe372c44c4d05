#include "ui/info_screens_routes.h"

#include "platform/update_alert.h"
#include "ui/account_form_parts.h"
#include "ui/app_update_screen.h"
#include "ui/contact_us_screen.h"
#include "ui/how_to_use_screen.h"
#include "ui/privacy_policy_screen.h"
#include "ui/settings_screen.h"
#include "ui/terms_and_condition_screen.h"

std::vector<InfoScreenRoute> infoScreenRoutes()
{
    using User = std::optional<LoginUserDetail>;
    return {
        { "Settings", [](const User&) -> QWidget* { return new SettingsScreen; } },
        { "Instructions for use", [](const User&) -> QWidget* { return new HowToUseScreen; } },
        { "Privacy Policy", [](const User&) -> QWidget* { return new PrivacyPolicyScreen; } },
        { "Terms and Conditions", [](const User&) -> QWidget* { return new TermsAndConditionScreen; } },
        { "Contact us", [](const User& user) -> QWidget* { return new ContactUsScreen(user, false); } },
        { "App Update", [](const User&) -> QWidget* { return new AppUpdateScreen; } },
    };
}

QWidget* withUpdateAlert(QWidget* homeScreen)
{
    return new UpdateAlert(homeScreen);
}

void installInfoScreenLinks()
{
    AccountFormParts::setContactScreen([] { return new ContactUsScreen(std::nullopt, true); });
    AccountFormParts::setTermsScreen([] { return new TermsAndConditionScreen; });
}
