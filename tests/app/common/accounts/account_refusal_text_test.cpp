/*
 * Feeds pairs of code and message to `accountRefusalText` and compares the answer with the
 * sentence the user should read. The whole test is one table and one loop, so a new code needs one
 * new row.
 */
#include "common/accounts/account_refusal_text.h"

#include <gtest/gtest.h>

// Codes and texts as the two backends send them: the embedded service's text is its code, the hosted
// service may add a detail after " : ".
TEST(AccountRefusalText, everyKnownCodeReadsAsASentenceAndAnUnknownOneAsItCame)
{
    // The last rows show the order of the fallbacks for a code without a sentence: the message if
    // there is one, else the code ("SOMETHING_NEW" with an empty message), else the general
    // refusal. The row whose code carries its detail after " : " must read the same as plain
    // "WEAK_PASSWORD".
    const struct {
        const char* code;
        const char* message;
        const char* shown;
    } cases[] = {
        { "EMAIL_EXISTS", "EMAIL_EXISTS", "An account with this email address already exists." },
        { "INVALID_PASSWORD", "INVALID_PASSWORD", "The password is not correct." },
        { "EMAIL_NOT_FOUND", "EMAIL_NOT_FOUND", "There is no account with this email address." },
        { "INVALID_EMAIL", "INVALID_EMAIL", "The email address is not valid." },
        { "TOO_MANY_ATTEMPTS_TRY_LATER",
            "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled",
            "Too many attempts. The account is locked for a while; try again later or reset your password." },
        { "USER_DISABLED", "USER_DISABLED : The user account has been disabled by an administrator.",
            "This account has been disabled." },
        { "WEAK_PASSWORD", "WEAK_PASSWORD : Password should be at least 6 characters",
            "The password is too weak: use at least 6 characters." },
        { "INVALID_LOGIN_CREDENTIALS", "INVALID_LOGIN_CREDENTIALS",
            "The email address or the password is not correct." },
        { "USER_NOT_FOUND", "USER_NOT_FOUND", "This account no longer exists." },
        { "MISSING_PASSWORD", "MISSING_PASSWORD", "Please enter your password." },
        // a code that carries its detail itself
        { "WEAK_PASSWORD : Password should be at least 6 characters", "",
            "The password is too weak: use at least 6 characters." },
        // unknown: as it came
        { "PROJECT_NOT_FOUND", "PROJECT_NOT_FOUND : no such project", "PROJECT_NOT_FOUND : no such project" },
        { "SOMETHING_NEW", "", "SOMETHING_NEW" },
        { "", "", "The request was refused." },
    };
    // The code is printed on failure because the rows share this one check; EXPECT lets the
    // remaining rows run.
    for (const auto& c : cases)
        EXPECT_EQ(accountRefusalText(c.code, c.message), c.shown) << c.code;
}
