/*
 * Connects screens to the places that open them by registering small factories instead of building
 * widgets up front, so each call of a factory makes a fresh screen. The drawer factories receive
 * the home route's arguments, while the two account form factories take none. The update alert is
 * separate: it wraps a home screen that the caller has already built.
 */
#include "ui/info/info_screens_routes.h"

#include "kit/dialogs/update_alert.h"
#include "platform/settings/link_settings.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/info/app_update_screen.h"
#include "ui/info/contact_us_screen.h"
#include "ui/info/how_to_use_screen.h"
#include "ui/info/privacy_policy_screen.h"
#include "ui/info/settings_screen.h"
#include "ui/info/terms_and_condition_screen.h"
#include "ui/info/theme/app_mode_screen.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"

void installInfoScreens()
{
    using Arguments = HomeRouteArguments;
    HomeRoutes::set(HomeTarget::SettingsScreen, [](const Arguments&) -> QWidget* { return new SettingsScreen; });
    HomeRoutes::set(HomeTarget::HowToUseScreen, [](const Arguments&) -> QWidget* { return new HowToUseScreen; });
    HomeRoutes::set(
        HomeTarget::PrivacyPolicyScreen, [](const Arguments&) -> QWidget* { return new PrivacyPolicyScreen; });
    HomeRoutes::set(
        HomeTarget::TermsAndConditionScreen, [](const Arguments&) -> QWidget* { return new TermsAndConditionScreen; });
    // The one target here that reads its arguments: the user and the fromLogin flag are passed on
    // to the contact form.
    HomeRoutes::set(HomeTarget::ContactUsScreen,
        [](const Arguments& a) -> QWidget* { return new ContactUsScreen(a.user, a.fromLogin); });
    HomeRoutes::set(HomeTarget::AppUpdateScreen, [](const Arguments&) -> QWidget* { return new AppUpdateScreen; });
    HomeRoutes::set(HomeTarget::AppModeScreen, [](const Arguments&) -> QWidget* { return new AppModeScreen; });

    const LinkSettings& links = LinkSettings::current();
    // An empty address is not registered, so the link stays as HomeRoutes had it.
    if (!links.desktopDownloadUrl.empty())
        HomeRoutes::setLink(HomeRoutes::Link::DesktopDownloadPage, links.desktopDownloadUrl);
    if (!links.reviewPageUrl.empty())
        HomeRoutes::setLink(HomeRoutes::Link::StoreReviewPage, links.reviewPageUrl);

    // Opened from the account forms there is no user to pass, hence nullopt with fromLogin true.
    AccountFormParts::setContactScreen([] { return new ContactUsScreen(std::nullopt, true); });
    AccountFormParts::setTermsScreen([] { return new TermsAndConditionScreen; });
}

QWidget* withUpdateAlert(QWidget* homeScreen)
{
    return new UpdateAlert(homeScreen);
}
