/*
 * Turns a refusal code into a readable sentence by cutting off any detail after the code and
 * looking the rest up in a fixed table. Codes missing from the table fall back to the service's
 * own message, then to the bare code, then to a general sentence, so the result is never empty.
 */
#include "common/accounts/account_refusal_text.h"

#include <string_view>
#include <utility>

namespace {

// Keys must be the bare codes, without the " : " detail. They are compared whole and
// case-sensitively, so the order of the rows does not matter.
constexpr std::pair<std::string_view, std::string_view> sentences[] = {
    { "EMAIL_EXISTS", "An account with this email address already exists." },
    { "EMAIL_NOT_FOUND", "There is no account with this email address." },
    { "INVALID_PASSWORD", "The password is not correct." },
    { "INVALID_LOGIN_CREDENTIALS", "The email address or the password is not correct." },
    { "INVALID_EMAIL", "The email address is not valid." },
    { "MISSING_EMAIL", "Please enter your email address." },
    { "MISSING_PASSWORD", "Please enter your password." },
    { "WEAK_PASSWORD", "The password is too weak: use at least 6 characters." },
    { "USER_DISABLED", "This account has been disabled." },
    { "USER_NOT_FOUND", "This account no longer exists." },
    { "TOO_MANY_ATTEMPTS_TRY_LATER",
        "Too many attempts. The account is locked for a while; try again later or reset your password." },
    { "OPERATION_NOT_ALLOWED", "Signing in this way is not enabled for this service." },
    { "INVALID_ID_TOKEN", "Your sign-in has expired. Please sign in again." },
    { "TOKEN_EXPIRED", "Your sign-in has expired. Please sign in again." },
    { "CREDENTIAL_TOO_OLD_LOGIN_AGAIN", "For your safety, please sign in again before doing this." },
    { "INVALID_OOB_CODE", "This link is not valid any more. Ask for a new mail." },
    { "EXPIRED_OOB_CODE", "This link has expired. Ask for a new mail." },
    { "QUOTA_EXCEEDED", "Too many mails were sent. Please try again later." },
};

} // namespace

std::string accountRefusalText(const std::string& code, const std::string& message)
{
    // The hosted service sometimes adds a detail after the code ("WEAK_PASSWORD : ...").
    const std::string_view key = std::string_view(code).substr(0, code.find(" : "));
    for (const auto& [known, sentence] : sentences) {
        if (key == known)
            return std::string(sentence);
    }
    if (!message.empty())
        return message;
    // With no message either, an unknown code "X" is shown as "X", and only an empty code gives
    // the general sentence.
    return code.empty() ? std::string("The request was refused.") : code;
}
