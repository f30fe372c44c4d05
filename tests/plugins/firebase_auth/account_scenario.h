#pragma once

#include "engine/method_channel.h"

#include <functional>
#include <string>

// What differs between the two account services in the shared scenario: how a test reads the
// account mails that were sent and how it follows the verification link.
struct AccountServiceUnderTest {
    std::string name;
    // The continue address carried by the newest mail of that kind ("verifyEmail"/"resetPassword") to that address.
    std::function<std::string(const std::string& kind, const std::string& email)> lastMailContinueUrl;
    // Follows the newest verification link sent to the address (nothing to do for the local service).
    std::function<void(const std::string& email)> followVerificationLink;
    // Builds the service anew from its stored state, as a restart of the program would.
    std::function<void()> restart;
    std::string sessionFile;
};

// Runs the account scenario table against the service: every step's outcome must match.
void runAccountScenario(const AccountServiceUnderTest& service);
