#pragma once

#include <string>

// The sentence a person reads for a refusal of the account service. Both backends refuse with the
// hosted service's codes ("EMAIL_EXISTS", "WEAK_PASSWORD : Password should be at least 6 characters");
// a code we do not know is shown as it came, so nothing is hidden.
std::string accountRefusalText(const std::string& code, const std::string& message);
