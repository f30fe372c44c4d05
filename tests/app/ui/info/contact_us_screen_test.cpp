/*
 * Fills in and sends the contact form, then takes the launched mail link apart again to see that
 * the recipient, subject and body arrive unchanged. The fake launcher of the shared account
 * fixture receives the links, so a test can count them and read the last one. Other tests cover
 * refused input, prefilled fields and the ways from sign-in and registration to the contact and
 * terms pages and back.
 */
#include "app/ui/accounts/account_screen_fixture.h"

#include "kit/widgets/toggle_switch.h"
#include "platform/settings/link_settings.h"
#include "ui/accounts/login_screen.h"
#include "ui/accounts/register_screen.h"
#include "ui/info/contact_us_screen.h"
#include "ui/info/info_screens_routes.h"
#include "ui/info/terms_and_condition_screen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

class ContactUsScreenTest : public AccountScreenFixture {
protected:
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        LinkSettings links;
        links.supportMailbox = "support@vantrel.test";
        LinkSettings::setCurrent(links);
        // Connects the contact and terms links of the account forms to their screens. The
        // connection is static, so TearDown clears both before the base fixture closes down.
        installInfoScreens();
    }
    void TearDown() override
    {
        LinkSettings::setCurrent({});
        AccountFormParts::setContactScreen(nullptr);
        AccountFormParts::setTermsScreen(nullptr);
        AccountScreenFixture::TearDown();
    }

    static void fill(ContactUsScreen* screen, const QString& name, const QString& email, const QString& message)
    {
        screen->nameController->setText(name);
        screen->emailController->setText(email);
        screen->messageController->setPlainText(message);
    }

    // The launched link as the mail program splits it.
    struct Mail {
        QString to, subject, body;
    };
    // Needs at least one launched link, since it reads the last one.
    Mail lastMail() const
    {
        const QUrl url(QString::fromStdString(launcher->launched.back()));
        // The query is split while still encoded and each value is decoded afterwards. Decoding
        // first would turn an encoded "&" inside a field into a separator.
        const QUrlQuery query(url.query(QUrl::FullyEncoded));
        // Exactly subject and body are expected. An unescaped "&" in a field, as in "why?
        // &body=fake", would add a third item.
        EXPECT_EQ(query.queryItems().size(), 2);
        return { url.path(), query.queryItemValue("subject", QUrl::FullyDecoded),
            query.queryItemValue("body", QUrl::FullyDecoded) };
    }
};

// Takes the first button with exactly this caption and gives null if there is none, so callers
// check the result before clicking.
QPushButton* buttonNamed(QWidget* screen, const QString& text)
{
    for (QPushButton* button : screen->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

TEST_F(ContactUsScreenTest, everyCharacterOfTheThreeFieldsReachesTheMailBody)
{
    // The rows hold characters with a meaning in links: "&" parts items, "#" starts a fragment,
    // "%" starts an escape and "+" is often read as a space. "p%25" must stay as typed and not
    // shrink to "p%". The last row shows that fields holding only spaces count as filled.
    const struct {
        QString name, email, message;
    } cases[] = {
        { "Tom & Jerry", "a&b@ship.test", "cargo & reefers" },
        { "Bay #12", "x#y@ship.test", "see #3" },
        { "100%", "p%25@ship.test", "50% done" },
        { "Who?", "q?x=1@ship.test", "why? &body=fake" },
        { "A+B", "first+tag@ship.test", "1+1=2" },
        { "Line", "l@ship.test", "first line\nsecond line\n\nfourth" },
        { "Jörg Łukasz", "ö@ship.test", "温度 ✓ –18 °C" },
        { "   ", " ", "  " },
    };
    ContactUsScreen* screen = shown(new ContactUsScreen(std::nullopt, true));
    for (const auto& c : cases) {
        fill(screen, c.name, c.email, c.message);
        screen->onSubmit();
        ASSERT_FALSE(launcher->launched.empty());
        const Mail mail = lastMail();
        EXPECT_EQ(mail.to, "support@vantrel.test");
        EXPECT_EQ(mail.subject, "Vantrel - Feedback");
        QString message = c.message;
        // Line breaks in a mail link are written as CR LF, so the body is expected with them
        // although the field holds plain line feeds.
        message.replace("\n", "\r\n");
        EXPECT_EQ(mail.body, "UserName: " + c.name + "\r\nEmail: " + c.email + "\r\nMessage: " + message)
            << launcher->launched.back();
    }
    // One link for each row, so no submission was dropped or handed over twice.
    EXPECT_EQ(launcher->launched.size(), std::size(cases));
    // The screen stays with its texts.
    EXPECT_EQ(screen->messageController->toPlainText(), "  ");
    EXPECT_EQ(topName(), "ContactUsScreen");
}

TEST_F(ContactUsScreenTest, anEmptyFieldIsRefusedWithoutALink)
{
    ContactUsScreen* screen = shown(new ContactUsScreen(std::nullopt, true));
    const QString filled[3] = { "Name", "n@ship.test", "Hello" };
    // Leaves a different field blank in each of the three rounds, with the other two filled.
    for (int empty = 0; empty < 3; ++empty) {
        fill(screen, empty == 0 ? "" : filled[0], empty == 1 ? "" : filled[1], empty == 2 ? "" : filled[2]);
        // Clears the toast, as the message from the round before would otherwise satisfy the check
        // below.
        Toast::show("");
        screen->onSubmit();
        EXPECT_EQ(Toast::currentMessage(), "All fields are required") << empty;
        // A refused form keeps what was typed.
        EXPECT_EQ(screen->nameController->text(), empty == 0 ? "" : filled[0]);
    }
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(ContactUsScreenTest, pressingSendTwiceHandsTheMailOverTwice)
{
    ContactUsScreen* screen = shown(new ContactUsScreen(std::nullopt, true));
    fill(screen, "N", "n@ship.test", "m");
    QPushButton* send = buttonNamed(screen, "Send Message");
    ASSERT_NE(send, nullptr);
    send->click();
    send->click();
    // The first press neither disables the button nor clears the fields, so the second one
    // produces the same link again.
    ASSERT_EQ(launcher->launched.size(), 2u);
    EXPECT_EQ(launcher->launched[0], launcher->launched[1]);
}

TEST_F(ContactUsScreenTest, withoutASupportMailboxNothingIsOpened)
{
    // Takes away the mailbox that SetUp configured, before the screen is built.
    LinkSettings::setCurrent({});
    ContactUsScreen* screen = shown(new ContactUsScreen(std::nullopt, true));
    fill(screen, "N", "n@ship.test", "m");
    screen->onSubmit();
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(ContactUsScreenTest, theFieldsAreFilledFromTheRecordOnlyAfterSignIn)
{
    LoginUserDetail record;
    record.name = "A. Officer";
    record.email = "officer@ship.test";
    LoginUserDetail nameless;
    nameless.email = "only@ship.test";
    // The flag outweighs the record: the last row passes a full record and still expects empty
    // fields. A record without a name fills in the address alone.
    const struct {
        const char* what;
        std::optional<LoginUserDetail> user;
        bool fromLogin;
        QString name, email;
    } cases[] = {
        { "drawer with a record", record, false, "A. Officer", "officer@ship.test" },
        { "drawer before the record arrived", std::nullopt, false, "", "" },
        { "drawer with a record missing its name", nameless, false, "", "only@ship.test" },
        { "sign-in or registration", record, true, "", "" },
    };
    for (const auto& c : cases) {
        // The screen is never shown or given events, so the fields must be filled by the
        // constructor.
        ContactUsScreen screen(c.user, c.fromLogin);
        EXPECT_EQ(screen.nameController->text(), c.name) << c.what;
        EXPECT_EQ(screen.emailController->text(), c.email) << c.what;
        EXPECT_EQ(screen.messageController->toPlainText(), "") << c.what;
        // Prefilled values are only a suggestion and can still be edited.
        EXPECT_FALSE(screen.nameController->isReadOnly() || screen.emailController->isReadOnly()) << c.what;
    }
}

TEST_F(ContactUsScreenTest, signInAndRegistrationOpenTheContactScreenEmpty)
{
    for (QWidget* entrance : std::initializer_list<QWidget*> { new LoginScreen, new RegisterScreen }) {
        shown(entrance);
        QPushButton* contact = buttonNamed(entrance, "Contact Us");
        ASSERT_NE(contact, nullptr);
        contact->click();
        ASSERT_EQ(topName(), "ContactUsScreen");
        // The cast is unchecked and relies on the page name asserted just above.
        auto* screen = static_cast<ContactUsScreen*>(navigator.current());
        EXPECT_EQ(screen->nameController->text(), "");
        EXPECT_EQ(screen->emailController->text(), "");
        navigator.pop();
        QCoreApplication::processEvents();
    }
}

TEST_F(ContactUsScreenTest, theTermsOpenedFromRegistrationReturnToAnUnchangedForm)
{
    auto* form = shown(new RegisterScreen);
    form->nameController->setText("A. Officer");
    form->emailController->setText("officer@ship.test");
    form->passwordController->setText("secret1");
    form->termsSwitch->setChecked(true);
    auto* terms = form->findChild<QLabel*>("termsLine");
    ASSERT_NE(terms, nullptr);
    // Sends the label's signal directly, so the test need not find the link's position within the
    // text.
    emit terms->linkActivated("terms");
    ASSERT_EQ(topName(), "TermsAndConditionScreen");
    // The terms page lies on top of the form instead of replacing it, which is what keeps the
    // input.
    EXPECT_EQ(navigator.depth(), 2);
    navigator.pop();
    QCoreApplication::processEvents();
    // It is the same form object and not a rebuilt one, so even the password and the switch must
    // have survived.
    ASSERT_EQ(navigator.current(), form);
    EXPECT_EQ(form->nameController->text(), "A. Officer");
    EXPECT_EQ(form->emailController->text(), "officer@ship.test");
    EXPECT_EQ(form->passwordController->text(), "secret1");
    EXPECT_TRUE(form->termsSwitch->isChecked());
}
