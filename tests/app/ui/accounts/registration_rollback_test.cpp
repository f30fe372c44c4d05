/*
 * Registers against an account emulator while the document store is unreachable, so the account
 * can be created but its record cannot be written. The new account must then be deleted again, or
 * a second try would be refused for an address already in use. The test registers twice, asks the
 * emulator itself how many accounts remain, and finally signs up directly with the same address.
 */
#include "app/ui/accounts/account_screen_fixture.h"
#include "support/auth_emulator.h"

#include "kit/widgets/toggle_switch.h"
#include "plugins/firebase_core/http_client.h"
#include "ui/accounts/register_screen.h"

#include <QLineEdit>
#include <QTcpServer>

using namespace backend_test;

namespace {

// A loopback port that nothing listens on: the document store cannot be reached.
int closedLoopbackPort()
{
    // Port 0 lets the system choose a free port. The probe closes when it goes out of scope, so
    // the returned number no longer has a listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Accounts the emulator holds for the address, asked with the emulator's administrator token.
int accountsFor(const AuthEmulator& emulator, const std::string& email)
{
    HttpRequest request;
    request.method = "POST";
    request.url = emulator.baseUrl() + "/identitytoolkit.googleapis.com/v1/projects/" + emulator.projectId()
        + "/accounts:lookup";
    request.headers["Content-Type"] = "application/json";
    request.headers["Authorization"] = "Bearer owner";
    request.body = Json { { "email", Json::array({ email }) } }.dump();
    const HttpResponse response = HttpClient::send(request);
    // Parsing without exceptions gives a discarded value for bad text, which counts as 0 below.
    // The status expectation keeps a failed request from passing unnoticed as "no accounts".
    const Json answer = Json::parse(response.body, nullptr, false);
    EXPECT_EQ(response.status, 200) << response.body;
    return answer.is_object() && answer.contains("users") ? static_cast<int>(answer["users"].size()) : 0;
}

class RegistrationRollback : public AccountScreenFixture { };

TEST_F(RegistrationRollback, ARecordThatCannotBeWrittenDeletesTheNewAccountSoARetryIsNotRefused)
{
    AuthEmulator emulator;
    std::string why;
    ASSERT_TRUE(emulator.start(&why)) << why;
    const Json options { { "apiKey", "fake-api-key" }, { "projectId", emulator.projectId() },
        { "identityToolkitUrl", emulator.baseUrl() + "/identitytoolkit.googleapis.com/v1" },
        { "secureTokenUrl", emulator.baseUrl() + "/securetoken.googleapis.com/v1" },
        { "firestoreUrl", "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/v1" } };
    // Must come after the emulator has started, since the options carry its address. Stopping
    // unless the backend is "hosted" keeps the test from running against the wrong service.
    ASSERT_EQ(initialize(StandardFolders::instance().applicationSupport(), options)["backend"], "hosted");
    awaitFuture(FirebaseAuthClient::instance().initialize());

    auto* screen = shown(new RegisterScreen);
    screen->nameController->setText("A. Officer");
    screen->companyController->setText("Reefer Lines");
    screen->designationController->setText("Second Officer");
    screen->emailController->setText("rollback@vantrel.test");
    screen->passwordController->setText("secret1");
    screen->confirmPasswordController->setText("secret1");
    screen->termsSwitch->setChecked(true);
    // The second attempt is the real proof: an account left by the first would turn it into the
    // existing-address refusal.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Clears the previous attempt's message, so the non-empty check below can only be met by a
        // new one.
        Toast::show("");
        screen->registerAction();
        ASSERT_TRUE(waitFor([&] { return !screen->isLoading; }, 60000));
        // The store's failure is shown, never the existing-address refusal of a half-made account.
        EXPECT_FALSE(Toast::currentMessage().isEmpty());
        EXPECT_NE(Toast::currentMessage(), "An account with this email address already exists.");
        EXPECT_EQ(topName(), "RegisterScreen");
        // Asked of the emulator, because a local sign-out alone would also leave the app without a
        // user.
        EXPECT_EQ(accountsFor(emulator, "rollback@vantrel.test"), 0);
        EXPECT_FALSE(AuthenticationHelper().getUser().has_value());
    }
    // The address is free: a sign-up of its own goes through.
    AuthenticationHelper auth;
    // No value means no error. The count of 1 that follows also shows that accountsFor() does find
    // an account, which gives the zeros above their meaning.
    EXPECT_EQ(awaitFuture(auth.signUp("rollback@vantrel.test", "secret1")), std::nullopt);
    EXPECT_EQ(accountsFor(emulator, "rollback@vantrel.test"), 1);
}

} // namespace
