/*
 * Checks which fields a profile save writes and then runs a whole save through the screen. The
 * first part calls the field builder directly with a fixed clock, to show that a missing stamp is
 * filled in and an existing one is left out. The second part edits a stored record, cancels, fails
 * once offline, saves online and reads the document back.
 */
#include "account_screen_fixture.h"

#include "platform/services/firestore_client.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/accounts/profile_screen.h"

#include <QLineEdit>

namespace {

// The optional arguments choose which stamps the record lacks. The id "u1" is a placeholder that
// the screen test replaces with the signed-in user's id.
LoginUserDetail record(std::optional<std::string> registrationTime, std::optional<std::string> createAccountDate)
{
    LoginUserDetail user;
    user.userId = "u1";
    user.email = "officer@vantrel.test";
    user.registrationTime = std::move(registrationTime);
    user.createAccountDate = std::move(createAccountDate);
    return user;
}

} // namespace

TEST(ProfileScreenFields, writeTheStampsTheRecordLacks)
{
    // Built in local time, so the millisecond value depends on the machine's zone, yet converting
    // it back gives 22:13:20 everywhere.
    const QDateTime instant(QDate(2024, 3, 5), QTime(22, 13, 20));
    const std::string instantMs = std::to_string(instant.toMSecsSinceEpoch());
    const QDateTime now(QDate(2025, 1, 2), QTime(3, 4, 5));
    // With both stamps the stored date says 10:13:20 while the registration time means 22:13:20,
    // so a date derived again would be noticed. With only the registration time, the date comes
    // from it. With neither, both come from `now`. With only the date, nothing is added.
    struct Case {
        const char* what;
        std::optional<std::string> registrationTime, createAccountDate;
        std::optional<std::string> expectedDate, expectedTime; // none: the field is not written
    } cases[] = {
        { "both stamps", instantMs, "05 March 2024 10:13:20", std::nullopt, std::nullopt },
        { "registration time only", instantMs, std::nullopt, "05 March 2024 22:13:20", std::nullopt },
        { "neither stamp", std::nullopt, std::nullopt, "02 January 2025 03:04:05",
            std::to_string(now.toMSecsSinceEpoch()) },
        { "account date only", std::nullopt, "01 May 2020 01:02:03", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        auto fields = ProfileScreen::updateFields(record(c.registrationTime, c.createAccountDate), "N", "", "D", now);
        EXPECT_EQ(fields["name"], "N") << c.what;
        EXPECT_EQ(fields["company"], "") << c.what << ": an empty company is written";
        EXPECT_EQ(fields["designation"], "D") << c.what;
        EXPECT_EQ(fields.contains("createAccountDate"), c.expectedDate.has_value()) << c.what;
        // Indexing a missing key would insert it and spoil the size check below, so the field is
        // read only when it is expected.
        if (c.expectedDate) {
            EXPECT_EQ(fields["createAccountDate"], *c.expectedDate) << c.what;
        }
        EXPECT_EQ(fields.contains("registrationTime"), c.expectedTime.has_value()) << c.what;
        if (c.expectedTime) {
            EXPECT_EQ(fields["registrationTime"], *c.expectedTime) << c.what;
        }
        // Three texts are always written and each expected stamp adds one: 3 for "both stamps", 4
        // for "registration time only", 5 for "neither stamp". An unexpected extra field fails
        // here.
        EXPECT_EQ(fields.size(), 3u + c.expectedDate.has_value() + c.expectedTime.has_value()) << c.what;
    }
}

class ProfileScreenTest : public AccountScreenFixture { };

TEST_F(ProfileScreenTest, savesTheTypedTextsAfterCancelAndGoesToAFreshHome)
{
    AuthenticationHelper auth;
    backend_test::awaitFuture(auth.signUp("officer@vantrel.test", "secret1"));
    LoginUserDetail user = record("1700000000000", "14 November 2023 22:13:20");
    user.userId = auth.getUser()->uid;
    user.name = "Old";
    backend_test::awaitFuture(UserDataCollection::addUserData(user));

    auto* screen = shown(new ProfileScreen(user));
    EXPECT_TRUE(screen->nameController->isReadOnly());
    screen->setEditing(true);
    screen->nameController->setText("New Name");
    screen->setEditing(false);
    EXPECT_EQ(screen->nameController->text(), "New Name") << "cancel keeps the typed text";
    EXPECT_TRUE(screen->emailController->isReadOnly());

    {
        // The braces end the hosted service's lifetime, so the second save runs without it.
        HostedAccountService hosted;
        connection->isOnline = false;
        screen->savePressed();
        EXPECT_EQ(dialogName(), "noInternetPopup");
        finishDialog(topDialog());
        connection->isOnline = true;
    }
    screen->savePressed();
    ASSERT_TRUE(waitFor([&] { return topName() == "home 1 0"; }));
    FirestoreDocument document = backend_test::awaitFuture(FirestoreClient::get("UserData", *user.userId));
    EXPECT_EQ(document.data["name"], "New Name");
    // The record already had its date, so the save must not derive a new one; the literal
    // therefore holds in any time zone.
    EXPECT_EQ(document.data["createAccountDate"], "14 November 2023 22:13:20");
}
