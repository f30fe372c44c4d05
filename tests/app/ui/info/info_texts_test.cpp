/*
 * Checks the wording, links and theme colours of the guide and legal screens, and how the
 * information screens are plugged into the home drawer. Most tests build a screen and find its
 * labels by object name or in child order; others read the item and block lists directly, without
 * a widget. The fixture installs a launcher that records links instead of opening them, and link
 * settings that must be in place before a screen is built. Both are process-wide and are taken
 * back after a test.
 */
#include "kit/dialogs/navigator.h"
#include "kit/look/app_theme.h"
#include "kit/widgets/collapsible_section.h"
#include "platform/doubles/fake_url_launcher.h"
#include "platform/settings/link_settings.h"
#include "platform_base/service_locator.h"
#include "support/queued_events.h"
#include "ui/accounts/account_form_parts.h"
#include "ui/info/contact_us_screen.h"
#include "ui/info/how_to_use_screen.h"
#include "ui/info/info_screens_routes.h"
#include "ui/info/privacy_policy_screen.h"
#include "ui/info/terms_and_condition_screen.h"
#include "ui/plan/home/home_route_arguments.h"
#include "ui/plan/home/home_routes.h"
#include <QLineEdit>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Runs in the light theme, which the body text test relies on for its first colour.
class InfoTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppTheme::loadFonts();
        AppTheme::apply(AppTheme::lightTheme());
        ServiceLocator::put<UrlLauncher>(launcher);
        LinkSettings links;
        links.supportMailbox = "support@vantrel.test";
        links.firewallDocumentationUrl = "https://docs.vendor.test/firewall";
        links.storeListingUrl = "https://store.vantrel.test/listing";
        LinkSettings::setCurrent(links);
    }
    void TearDown() override
    {
        // Settings and launcher outlive the fixture unless taken back, and would reach the next
        // test in this process.
        LinkSettings::setCurrent({});
        ServiceLocator::remove<UrlLauncher>();
    }

    // The texts of the labels under `root`, in the order they were laid out.
    static QStringList texts(const QWidget* root, const char* objectName = nullptr)
    {
        // findChildren walks the whole tree in child order and does not ask whether a label is
        // visible, so the texts of closed sections are listed too.
        QStringList list;
        for (QLabel* label : root->findChildren<QLabel*>())
            if (!objectName || label->objectName() == objectName)
                list << label->text();
        return list;
    }

    // True when `wanted` appears in `all` in this order (other texts may lie between).
    static bool inOrder(const QStringList& all, const QStringList& wanted)
    {
        // The place to search from. Entries are compared whole, so a heading is not found inside a
        // longer paragraph.
        qsizetype at = 0;
        for (const QString& text : wanted) {
            at = all.indexOf(text, at);
            if (at < 0)
                return false;
            // Steps past the match so that a repeated text needs a second entry. Looking for
            // "USE", "USE" in "USE", "Vantrel", "USE" matches at 0, goes on from 1 and matches at
            // 2; with a single "USE" the second search gives -1 and the result is false.
            ++at;
        }
        return true;
    }

    // Clicks 4 pixels in from the top left corner, not at the centre, so that text starting at the
    // left is hit even in a much wider label.
    static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4)); }

    // Shared with the service locator: the screens launch through it and the tests read the links
    // back from `launched`, in the order of the clicks.
    std::shared_ptr<FakeUrlLauncher> launcher = std::make_shared<FakeUrlLauncher>();
};

} // namespace

TEST_F(InfoTextsTest, theGuidesSectionsOpenClosedAndIndependently)
{
    HowToUseScreen screen;
    screen.resize(600, 800);
    // isVisible() is false for all children of a window that is not shown, so without this the
    // checks for open sections would fail.
    screen.show();
    CollapsibleSection* container = screen.containerSection();
    CollapsibleSection* nfc = screen.nfcSection();
    EXPECT_EQ(container->header()->text(), "Vantrel");
    EXPECT_EQ(nfc->header()->text(), "Onboard NFC Patrols");
    EXPECT_FALSE(container->content()->isVisible());
    EXPECT_FALSE(nfc->content()->isVisible());
    // From here one section is switched at a time and both are checked, which shows that opening
    // or closing one leaves the other as it was.
    click(nfc->header());
    EXPECT_TRUE(nfc->content()->isVisible());
    EXPECT_FALSE(container->content()->isVisible());
    click(container->header());
    EXPECT_TRUE(container->content()->isVisible());
    EXPECT_TRUE(nfc->content()->isVisible());
    click(nfc->header());
    EXPECT_FALSE(nfc->content()->isVisible());
    EXPECT_TRUE(container->content()->isVisible());
}

TEST_F(InfoTextsTest, theGuidesShowEveryHeadingInOrderWithTheirPictures)
{
    HowToUseScreen screen;
    // The sections are still closed and the screen is not shown; the labels are found all the
    // same, as texts() does not look at visibility.
    EXPECT_TRUE(inOrder(texts(screen.containerSection()->content()),
        { "INSTRUCTIONS TO USE", "Vantrel", "INSTALLATION", "USE", "MASTER USER AND SUB USERS", "MULTIPLE SUB USERS",
            "QUESTIONS AND FEEDBACK", "ADDITIONAL DETAILS", "Import a Baplie file (or Import an excel container list)",
            "View container information", "Add/delete containers or Update container information",
            "Export a baplie file", "Reefer container management",
            "Import a reefer manifest & view container information", "Prepare a new reefer temperature report",
            "View saved reports", "Export saved reports", "Reefer parts inventory", "Reefer fault reports",
            "Firewall" }));
    EXPECT_TRUE(inOrder(texts(screen.nfcSection()->content()),
        { "INSTRUCTIONS TO USE", "Onboard NFC Patrols", "USE", "MULTIPLE DEVICES USED ON THE SAME VESSEL",
            "MULTIPLE DEVICES TO COMPLETE THE SAME ONGOING PATROL", "QUESTIONS AND FEEDBACK", "ADDITIONAL DETAILS",
            "Excel file of checkpoints, routes and patrols" }));
    // The store listing setting is written into the first installation step.
    EXPECT_TRUE(texts(&screen).join('\n').contains("https://store.vantrel.test/listing"));
    // The numbered items of each block count as the guide describes them.
    const auto numbers = [](const std::vector<GuideItem>& items, const QString& from, const QString& to) {
        // Counts the numbered items from the heading `from` up to the heading `to`. An unknown
        // `from` gives 0.
        int count = 0;
        bool inside = false;
        for (const GuideItem& item : items) {
            // `from` switches counting on and `to` switches it off; another heading leaves it as
            // it is, so a block may contain headings of its own. For "INSTALLATION" to "USE", the
            // items under "INSTALLATION" count and those after "USE" do not.
            if (item.kind == GuideItem::Kind::section)
                inside = item.text == from ? true : (item.text == to ? false : inside);
            else if (inside && item.kind == GuideItem::Kind::numbered)
                ++count;
        }
        return count;
    };
    const auto guide = containerInstruction("x");
    EXPECT_EQ(numbers(guide, "INSTALLATION", "USE"), 4);
    EXPECT_EQ(numbers(guide, "USE", "MASTER USER AND SUB USERS"), 15);
    EXPECT_EQ(numbers(guide, "MASTER USER AND SUB USERS", "MULTIPLE SUB USERS"), 9);
    EXPECT_EQ(numbers(guide, "MULTIPLE SUB USERS", "QUESTIONS AND FEEDBACK"), 4);
    // The same count on the NFC guide, where "USE" ends at a different heading.
    EXPECT_EQ(numbers(nfcInstruction(), "USE", "MULTIPLE DEVICES USED ON THE SAME VESSEL"), 8);
    EXPECT_EQ(
        numbers(nfcInstruction(), "MULTIPLE DEVICES TO COMPLETE THE SAME ONGOING PATROL", "QUESTIONS AND FEEDBACK"), 5);

    QStringList pictures;
    for (QWidget* picture : screen.findChildren<QWidget*>("guidePicture")) {
        pictures << picture->property("asset").toString();
        // A widget whose height does not depend on its width answers -1 and fails here. The next
        // check asks that doubling the width never makes the picture lower, as holds for one that
        // keeps its proportions.
        EXPECT_GT(picture->heightForWidth(280), 40) << picture->property("asset").toString().toStdString();
        EXPECT_LE(picture->heightForWidth(280), picture->heightForWidth(560));
    }
    EXPECT_EQ(pictures,
        (QStringList { "assets/baplie_format.png", "assets/reefer_manifest_formate.png", "assets/spare_inventory.png",
            "assets/import_nfc.png" }));
}

TEST_F(InfoTextsTest, theGuidesLinksHandTheMailAndDocumentationLinksOverEachTime)
{
    HowToUseScreen screen;
    screen.resize(600, 800);
    screen.show();
    // Both sections are opened so that their links are shown and laid out before they are clicked.
    screen.containerSection()->setExpanded(true);
    screen.nfcSection()->setExpanded(true);
    QList<QLabel*> mailLinks = screen.findChildren<QLabel*>("supportMailLink");
    ASSERT_EQ(mailLinks.size(), 2); // one per guide
    click(mailLinks[0]);
    // The second click on the same link must launch again: two clicks here and one on the other
    // guide's link make the three launches expected below.
    click(mailLinks[0]);
    click(mailLinks[1]);
    ASSERT_EQ(launcher->launched.size(), 3u);
    for (const std::string& link : launcher->launched) {
        // Taken apart as a URL, the address is the path and the subject a query item, so the check
        // does not depend on how the query is escaped.
        const QUrl url(QString::fromStdString(link));
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_EQ(url.path(), "support@vantrel.test");
        EXPECT_EQ(QUrlQuery(url).queryItemValue("subject"), "Vantrel");
    }
    auto* documentation = screen.findChild<QLabel*>("documentationLink");
    // Stops the test before the null pointer would be used below.
    ASSERT_NE(documentation, nullptr);
    EXPECT_EQ(documentation->text(), "https://docs.vendor.test/firewall");
    EXPECT_EQ(documentation->cursor().shape(), Qt::PointingHandCursor);
    click(documentation);
    EXPECT_EQ(launcher->launched.back(), "https://docs.vendor.test/firewall");

    // Without the settings the links are not offered at all.
    LinkSettings::setCurrent({});
    // Built after the settings were cleared, since the first screen was made with the links
    // present.
    HowToUseScreen bare;
    // findChildren also returns hidden labels, so an empty list means that the labels were not
    // created, not just that they are out of sight.
    for (const char* name : { "supportMailLink", "supportMailAddress", "documentationLink" })
        EXPECT_TRUE(bare.findChildren<QLabel*>(name).isEmpty()) << name;
}

TEST_F(InfoTextsTest, theGuidesBodyTextFollowsTheTheme)
{
    HowToUseScreen screen;
    auto body = [&] {
        // Takes the first label marked as body text as a sample. If none is marked, the empty
        // string returned below contains neither colour and the test fails.
        for (QLabel* label : screen.findChildren<QLabel*>())
            if (label->property("guideBody").toBool())
                return label->styleSheet();
        return QString();
    };
    EXPECT_TRUE(body().contains("#1e1e1e")) << body().toStdString();
    // The palette is changed on a finished screen, so the new colour can appear only if the screen
    // rewrites its labels' style sheets on the change. body() is called again because it returns a
    // copy of the style sheet.
    screen.setPalette(AppTheme::darkTheme().palette);
    EXPECT_TRUE(body().contains("#ffffff")) << body().toStdString();
}

TEST_F(InfoTextsTest, bothLegalTextsShowTheirHeadingsInOrderAndReachTheLastBlockAt300Pixels)
{
    // The trailing blanks in two of these headings belong to the expected text, as the comparison
    // below is exact.
    const QStringList privacyHeadings { "COLLECTION OF YOUR INFORMATION", "Personal Data", "Derivative Data",
        "Financial Data", "Mobile Device Access ", "Mobile Device Data", "Push Notifications", "Third-Party Data",
        "USE OF YOUR INFORMATION", "DISCLOSURE OF YOUR INFORMATION", "By Law or to Protect Rights ",
        "Third-Party Service Providers", "Marketing Communications", "Interactions with Other Users", "Online Postings",
        "Third-Party Advertisers", "Affiliates", "Business Partners", "Offer Wall", "Other Third Parties",
        "Sale or Bankruptcy", "TRACKING TECHNOLOGIES", "Cookies and Web Beacons", "Internet-Based Advertising",
        "Website Analytics", "THIRD-PARTY WEBSITES", "SECURITY OF YOUR INFORMATION", "POLICY FOR CHILDREN",
        "OPTIONS REGARDING YOUR INFORMATION", "Account Information", "Emails and Communications", "CONTACT US" };
    const QStringList termsHeadings { "Content", "Privacy policy", "Use", "Exclusion of Liability",
        "Third Party Hosting Service", "Law and Venue" };
    PrivacyPolicyScreen privacy;
    TermsAndConditionScreen terms;
    // Whole lists are compared, so a missing, extra or moved heading fails; inOrder() further down
    // allows other texts in between.
    EXPECT_EQ(texts(&privacy, "legalHeading"), privacyHeadings);
    EXPECT_EQ(texts(&terms, "legalHeading"), termsHeadings);
    EXPECT_TRUE(inOrder(texts(&privacy), { "PRIVACY POLICY", "[VANTREL]", "Last updated [Aug 11, 2022]" }));
    EXPECT_TRUE(inOrder(texts(&terms), { "Terms and Conditions (\"Terms\")", "Last updated: 11 Aug 2022" }));

    // The list names its element type because the two screens are of different classes and share
    // the base QWidget.
    for (QWidget* screen : std::initializer_list<QWidget*> { &privacy, &terms }) {
        screen->resize(300, 640);
        screen->show();
        // The scroll range follows from the page's height at 300 pixels, which is settled once the
        // queued layout has run. Read too early, the maximum could stop short of the real end.
        runQueuedEvents();
        auto* scroll = screen->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << screen->objectName().toStdString();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        runQueuedEvents();
        // The last in child order, which is the closing block of the text.
        QLabel* last = screen->findChildren<QLabel*>("legalBody").back();
        // The label's place is mapped into the viewport, whose rectangle must hold all of it. A
        // block cut at the bottom, or one taller than the viewport, fails.
        const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << screen->objectName().toStdString();
        EXPECT_GT(last->height(), last->fontMetrics().height()); // wrapped, not cut to one line
    }
}

TEST_F(InfoTextsTest, thePrivacyPolicysClosingMailboxIsPlainText)
{
    PrivacyPolicyScreen screen;
    screen.show();
    QLabel* last = screen.findChildren<QLabel*>("legalBody").back();
    // The line break before the address puts it on a line of its own at the end of the block.
    EXPECT_TRUE(last->text().endsWith("\nsupport@vantrel.test"));
    EXPECT_EQ(last->textFormat(), Qt::PlainText);
    EXPECT_FALSE(last->textInteractionFlags().testFlag(Qt::LinksAccessibleByMouse));
    // Unlike the guides' mail links, a click here must launch nothing, which the empty record
    // below confirms.
    click(last);
    EXPECT_TRUE(launcher->launched.empty());
}

TEST_F(InfoTextsTest, thePrivacyPolicyAsksForMailOnlyWithTheMailboxToWriteTo)
{
    // Joins headings and bodies into one text, so that a phrase is found wherever it stands. The
    // blocks are read without building a screen, so the mailbox comes from the argument and not
    // from the link settings.
    const auto wholeText = [](const QString& mailbox) {
        QStringList parts;
        for (const LegalBlock& block : PrivacyPolicyScreen::blocks(mailbox))
            parts << block.heading << block.body;
        return parts.join('\n');
    };
    const QString withMailbox = wholeText("support@vantrel.test");
    // The address is checked inside its sentence, so one put in the wrong place fails even though
    // it appears somewhere in the policy.
    for (const char* sentence : { "ask us by e-mail at support@vantrel.test to change or close your account",
             "please contact us at support@vantrel.test and we will delete it",
             "feedback you send us by e-mail at support@vantrel.test." })
        EXPECT_TRUE(withMailbox.contains(sentence)) << sentence;

    const QString without = wholeText(QString());
    // Case is ignored and headings are searched too, so the closing "CONTACT US" heading has to go
    // along with the sentences that invite mail.
    for (const char* invitation : { "by e-mail", "contact us", "CONTACT US", "Mail you send us", "write to us" })
        EXPECT_FALSE(without.contains(invitation, Qt::CaseInsensitive)) << invitation;
    // What the sentences stood in keeps reading whole.
    EXPECT_TRUE(without.contains("children under 13.")) << without.toStdString();
    // Spans the place where an invitation was left out: one sentence must end with its full stop
    // and the next follow after a single blank.
    EXPECT_TRUE(without.contains("from the application's menu. Some information may be kept"));
}

TEST_F(InfoTextsTest, theNfcGuideNamesTheMenuWhereItIs)
{
    // The drawer's menu button leads the home screen's bar, at the window's top left.
    QStringList paragraphs;
    // Collects the texts of all items whatever their kind; the check below needs one that equals
    // the sentence entirely.
    for (const GuideItem& item : nfcInstruction())
        paragraphs << item.text;
    EXPECT_TRUE(paragraphs.contains("The patrol module is opened from the menu at the top left of the window."));
}

TEST_F(InfoTextsTest, theModulePlugsItsScreensIntoTheHomeDrawer)
{
    // Fills the process-wide route table that the checks below read, and that is emptied again at
    // the end.
    installInfoScreens();
    for (HomeTarget target : { HomeTarget::SettingsScreen, HomeTarget::HowToUseScreen, HomeTarget::PrivacyPolicyScreen,
             HomeTarget::TermsAndConditionScreen, HomeTarget::ContactUsScreen, HomeTarget::AppUpdateScreen })
        EXPECT_TRUE(HomeRoutes::isBuilt(target)) << HomeRoutes::nameOf(target).toStdString();
    for (HomeTarget target :
        { HomeTarget::HowToUseScreen, HomeTarget::PrivacyPolicyScreen, HomeTarget::TermsAndConditionScreen }) {
        // The pointer takes over the built page, which has no parent to delete it.
        std::unique_ptr<QWidget> page(HomeRoutes::build(target));
        EXPECT_EQ(page->objectName(), HomeRoutes::nameOf(target));
    }
    // The contact page is built with a signed-in user, whose name must arrive in its name field.
    HomeRouteArguments arguments;
    arguments.user = LoginUserDetail {};
    arguments.user->name = "A. Officer";
    std::unique_ptr<QWidget> contact(HomeRoutes::build(HomeTarget::ContactUsScreen, arguments));
    // The cast is unchecked and relies on this route building a ContactUsScreen.
    EXPECT_EQ(static_cast<ContactUsScreen*>(contact.get())->nameController->text(), "A. Officer");
    // Empties the six routes again, so that later tests in this process do not find them filled;
    // the two screens of the account forms are reset below for the same reason.
    for (HomeTarget target : { HomeTarget::SettingsScreen, HomeTarget::HowToUseScreen, HomeTarget::PrivacyPolicyScreen,
             HomeTarget::TermsAndConditionScreen, HomeTarget::ContactUsScreen, HomeTarget::AppUpdateScreen })
        HomeRoutes::set(target, {});
    AccountFormParts::setContactScreen(nullptr);
    AccountFormParts::setTermsScreen(nullptr);
}
