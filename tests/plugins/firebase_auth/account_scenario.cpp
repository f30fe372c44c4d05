/*
 * Runs one account's life from sign-up to deletion over the auth channel, against whichever
 * service the caller has set up. Refusals are checked through tables of steps, and the rest
 * through single calls in between. What the channel cannot show or do, such as reading a sent
 * mail, following its link or restarting, goes through the callbacks of the service under test.
 * The order matters: each part relies on the account, the sign-in and the verified flag left by
 * the one before.
 */
#include "account_scenario.h"

#include "plugins/firebase_core/backend_test_support.h"

#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace backend_test;

namespace {

const std::string officer = "officer@vantrel.test";
const std::string password = "secret1";

// The settings sent with both kinds of mail. The scenario later reads back only the continue
// address, which must arrive in the mail unchanged.
Json actionCodeSettings()
{
    return { { "continueUrl", "https://vantrel.test/store" }, { "handleCodeInApp", true },
        { "iOSBundleId", "app.vantrel.test" }, { "androidPackageName", "app.vantrel.test" },
        { "androidInstallApp", true }, { "androidMinimumVersion", "12" }, { "linkDomain", nullptr } };
}

// One sign-up or sign-in attempt with the outcome it must have.
struct Step {
    const char* what;
    const char* method;
    std::string email;
    std::string password;
    const char* expectedCode; // "" for success
    const char* expectedText; // the service's own text, where the step checks it
};

// Runs the steps in order and goes on after a mismatch, naming the service and the step. A null
// `expectedText` leaves the text unchecked, while the code is compared in each step, with "" for
// success.
void runSteps(const std::string& service, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        std::string text;
        std::string code
            = failureCode(authChannel, step.method, { { "email", step.email }, { "password", step.password } }, &text);
        EXPECT_EQ(code, step.expectedCode) << service << ": " << step.what;
        if (step.expectedText) {
            EXPECT_EQ(text, step.expectedText) << service << ": " << step.what;
        }
    }
}

// Gives the account as the client holds it: after the link is followed it still says unverified,
// until a reload fetches the new state.
Json currentUser()
{
    return call(authChannel, "currentUser");
}

} // namespace

// Expects the plug-ins to be registered and the service initialised with a data folder that does
// not know the officer yet, since the first call signs that address up. The account is deleted at
// the end.
void runAccountScenario(const AccountServiceUnderTest& service)
{
    const char* signUp = "createUserWithEmailAndPassword";
    const char* signIn = "signInWithEmailAndPassword";

    // The rest needs this account and its uid, so a failed sign-up ends the scenario here.
    Json created = call(authChannel, signUp, { { "email", officer }, { "password", password } });
    ASSERT_TRUE(created.is_object()) << service.name;
    const std::string uid = created["uid"].get<std::string>();
    EXPECT_FALSE(uid.empty());
    EXPECT_EQ(created["email"], officer);
    EXPECT_EQ(created["emailVerified"], false);

    // Each refused sign-up has one thing wrong with it. "another1" is long enough, so only the
    // taken address can be the cause, and the capitals show that addresses are compared without
    // regard to case. "12345" is one character short of the minimum of six.
    runSteps(service.name,
        {
            { "the same address again", signUp, officer, "another1", "auth/EMAIL_EXISTS", "EMAIL_EXISTS" },
            { "the address in capitals", signUp, "OFFICER@VANTREL.TEST", "another1", "auth/EMAIL_EXISTS", nullptr },
            { "a five-character password", signUp, "weak@vantrel.test", "12345", "auth/WEAK_PASSWORD",
                "WEAK_PASSWORD : Password should be at least 6 characters" },
            { "no at sign", signUp, "not-an-address", password, "auth/INVALID_EMAIL", "INVALID_EMAIL" },
            { "two at signs", signUp, "a@@vantrel.test", password, "auth/INVALID_EMAIL", nullptr },
            { "a wrong password", signIn, officer, "wrong-password", "auth/INVALID_PASSWORD", "INVALID_PASSWORD" },
            { "an unknown address", signIn, "nobody@vantrel.test", password, "auth/EMAIL_NOT_FOUND",
                "EMAIL_NOT_FOUND" },
            { "an empty password", signIn, officer, "", "auth/MISSING_PASSWORD", "MISSING_PASSWORD" },
        });
    // Refused sign-ins leave the signed-in account as it was.
    EXPECT_EQ(currentUser().value("uid", ""), uid) << service.name;

    // Unusual but well-formed addresses are the service's to accept; neither may break anything.
    const std::string longAddress = std::string(10000 - 13, 'a') + "@vantrel.test";
    // A successful sign-up or sign-in makes that account the current one. The officer must
    // therefore sign in last, or the uid check and the mail steps below would meet another
    // account.
    runSteps(service.name,
        {
            { "a 10,000-character address", signUp, longAddress, password, "", nullptr },
            { "a unicode address", signUp, "müller@exämple.test", "pässwörd✓", "", nullptr },
            { "the unicode address signs in", signIn, "müller@exämple.test", "pässwörd✓", "", nullptr },
            { "the officer signs in again", signIn, officer, password, "", nullptr },
        });
    EXPECT_EQ(currentUser().value("uid", ""), uid) << service.name;

    // Verification mail with the action-code settings, then the link, then a reload sees it.
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], false) << service.name;
    call(authChannel, "sendEmailVerification", { { "actionCodeSettings", actionCodeSettings() } });
    // Read before the link is followed, so this is the mail that the call above has just sent.
    EXPECT_EQ(service.lastMailContinueUrl("verifyEmail", officer), "https://vantrel.test/store") << service.name;
    service.followVerificationLink(officer);
    EXPECT_EQ(currentUser()["emailVerified"], false) << service.name << ": only a reload refreshes the flag";
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], true) << service.name;
    EXPECT_EQ(currentUser()["emailVerified"], true) << service.name;

    // Password reset.
    call(authChannel, "sendPasswordResetEmail",
        { { "email", officer }, { "actionCodeSettings", actionCodeSettings() } });
    EXPECT_EQ(service.lastMailContinueUrl("resetPassword", officer), "https://vantrel.test/store") << service.name;
    EXPECT_EQ(failureCode(authChannel, "sendPasswordResetEmail",
                  { { "email", "nobody@vantrel.test" }, { "actionCodeSettings", actionCodeSettings() } }),
        "auth/EMAIL_NOT_FOUND")
        << service.name;

    // The session survives a restart, readable by the user only and without the password.
    struct stat status { };
    ASSERT_EQ(::stat(service.sessionFile.c_str(), &status), 0) << service.name;
    // The mask drops the file type bits from the mode; 0600 leaves reading and writing to the
    // owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u) << service.name;
    QFile session(QString::fromStdString(service.sessionFile));
    session.open(QIODevice::ReadOnly);
    EXPECT_FALSE(session.readAll().contains(password.c_str())) << service.name;
    // Everything checked next must come from the stored session: no sign-in happens after the
    // restart. The final reload shows that the restored session still works with the service.
    service.restart();
    EXPECT_EQ(currentUser().value("uid", ""), uid) << service.name;
    EXPECT_EQ(currentUser()["emailVerified"], true) << service.name;
    EXPECT_EQ(call(authChannel, "reload")["emailVerified"], true) << service.name << ": reload after a restart";

    // Deletion ends the sign-in and removes the account.
    call(authChannel, "delete");
    EXPECT_TRUE(currentUser().is_null()) << service.name;
    EXPECT_FALSE(std::filesystem::exists(service.sessionFile)) << service.name;
    // The password is the right one, so EMAIL_NOT_FOUND shows that the account itself is gone and
    // not merely signed out.
    runSteps(service.name, { { "the deleted account", signIn, officer, password, "auth/EMAIL_NOT_FOUND", nullptr } });
    // With nobody signed in, these calls fail with a "client/" code, unlike the "auth/" codes of
    // the refused steps above.
    EXPECT_EQ(failureCode(authChannel, "delete", nullptr), "client/no-current-user") << service.name;
    EXPECT_EQ(failureCode(authChannel, "sendEmailVerification", { { "actionCodeSettings", actionCodeSettings() } }),
        "client/no-current-user")
        << service.name;
}
