#pragma once

#include "models/login_user_detail.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The information and settings screens as the home screen's drawer opens them, and the update alert
// that wraps the home screen.
struct InfoScreenRoute {
    QString tileTitle; // the drawer tile that pushes it
    std::function<QWidget*(const std::optional<LoginUserDetail>& userRecord)> build;
};

// Drawer tiles "Settings", "Instructions for use", "Privacy Policy", "Terms and Conditions",
// "Contact us" (filled from the user record) and "App Update", in drawer order.
std::vector<InfoScreenRoute> infoScreenRoutes();

// The home screen inside the update prompt's alert (checks once, when first shown).
QWidget* withUpdateAlert(QWidget* homeScreen);

// Start-up hook: the sign-in and registration screens' "Contact Us" and "Terms & Conditions" links.
void installInfoScreenLinks();
