/*
 * Builds the privacy policy in two steps: a static function returns the headings and paragraphs
 * for a given support mailbox, and the constructor puts them on the common page frame through
 * addLegalText. The mailbox is read from the link settings once, during construction, so an open
 * screen keeps the text it was built with. Whether that mailbox is empty decides five places in
 * the text together, which keeps the policy from inviting mail that has nowhere to go.
 */
#include "ui/info/privacy_policy_screen.h"

#include "platform/settings/link_settings.h"
#include "ui/info/info_page.h"

#include <QVBoxLayout>

// Depends on nothing but its argument, so the text can be produced and checked without a widget or
// any settings. The mailbox is tested for emptiness and not for form: whatever non-empty string
// comes in is printed as it is. Five places follow that test: the sixth purpose, the remark on the
// reader's mail provider, the invitation in the children's section, the one under "Account
// Information" and the closing contact block. A new sentence that asks for mail needs the same
// condition.
std::vector<LegalBlock> PrivacyPolicyScreen::blocks(const QString& supportMailbox)
{
    // Sentences that ask the reader to write to us stand only with the address to write to.
    const bool mailbox = !supportMailbox.isEmpty();
    // The leading space belongs to the fragment, so it is appended straight after a word and the
    // caller adds the punctuation. With a mailbox M, "by e-mail" + writeToUs + ".\n" gives "by
    // e-mail at M." and a line break. It is used just in the branches taken when a mailbox is set,
    // so its empty form never reaches the reader.
    const QString writeToUs = mailbox ? QStringLiteral(" at %1").arg(supportMailbox) : QString();
    // The order here is the order on the page. An empty heading gives a plain opening paragraph,
    // and an empty body gives a heading that introduces the ones below it. The numbers in the list
    // of purposes are typed by hand: the optional purpose is number 6 and comes last, so leaving
    // it out gives 1 to 5 without a gap. Purposes 5 and 6 both end in a line break, so the closing
    // sentence starts on its own line either way. Where text is joined with +, one side must be a
    // QString, since two bare literals cannot be added.
    std::vector<LegalBlock> text {
        { {},
            "Pelorix (\"we\", \"us\") respects the privacy of the people who use Vantrel. This policy explains "
            "what information the application collects, how it is used, when it is disclosed and how it is "
            "protected. If you do not agree with it, please do not use the application.\n\n"
            "We may change this policy at any time. The date above shows the latest revision; using Vantrel "
            "after a change means that you accept the revised policy.\n\n"
            "This policy does not cover the store or download site from which you obtain Vantrel, nor any "
            "payment made there; their own terms and privacy rules apply to what they collect.\n\n"
            "Your use of Vantrel is conditioned on your acceptance of this policy and of the Terms and Conditions." },
        { "COLLECTION OF YOUR INFORMATION",
            "Vantrel collects only what it needs to run your account. Depending on "
            "what you do in the application, this is the information below." },
        { "Personal Data",
            "When you register you give your name, e-mail address, company and designation. With the hosted account "
            "service these are kept, with the time of registration and the version of Vantrel you use, in your "
            "account record on that service's servers; with the embedded account service they stay in a file on "
            "your computer. Your password is never part of that record. Vantrel has no public areas: nothing you "
            "enter is shown to other users." },
        { "Derivative Data",
            "Vantrel itself keeps no record of what you do in it and sends none. When the hosted account service is "
            "used, its servers log the requests they receive (registration, sign-in, account mails, profile "
            "changes), as such services do. When an update address is configured, Vantrel fetches a small file "
            "naming the latest version from it after sign-in and on the App Update screen; that request carries "
            "no account data." },
        { "Financial Data", "Vantrel takes no payments and collects no payment or card details." },
        { "Mobile Device Access ",
            "Vantrel reads and writes only the files you choose to import or export, and its own data folder. Where "
            "your system asks before a program may reach files, you can change that permission in the system's "
            "settings. A contactless card reader, when one is attached, is used only to read the patrol module's "
            "checkpoint tags." },
        { "Mobile Device Data",
            "Vantrel does not collect your device's identifier, model, maker, system version, phone number, country "
            "or location. The only technical detail kept with your account is the version of Vantrel you run." },
        { "Push Notifications", "Vantrel sends no notifications." },
        { "Third-Party Data",
            "Vantrel cannot be connected to accounts of other services and receives no information "
            "about you from third parties." },
        { "USE OF YOUR INFORMATION",
            "We use the information above to:\n"
            "1. Create and run your account.\n"
            "2. Verify your e-mail address and let you reset your password.\n"
            "3. Show your name and e-mail address to you in the application.\n"
            "4. Keep your company and designation as you entered them.\n"
            "5. Know which version of Vantrel an account uses, so that we can support it.\n"
                + (mailbox ? "6. Answer the questions and feedback you send us by e-mail" + writeToUs + ".\n"
                           : QString())
                + "We do not use it for marketing, advertising, statistics about you or payments." },
        { "DISCLOSURE OF YOUR INFORMATION",
            "We do not sell your information. It may be shared only in the "
            "situations below." },
        { "By Law or to Protect Rights ",
            "When the law requires it, or where it is needed to protect the rights, "
            "property or safety of others, including protection against fraud." },
        { "Third-Party Service Providers",
            "When the hosted account service is used, its provider keeps your account record and handles sign-in, "
            "the account mails and the hosting for us."
                + (mailbox ? QStringLiteral(" Mail you send us passes through your own mail provider.") : QString()) },
        { "Marketing Communications", "We do not share your information with anyone for marketing." },
        { "Interactions with Other Users",
            "Vantrel shows other users nothing about you. Files you export (an all-data file, a readings or report "
            "workbook) go only where you send them." },
        { "Online Postings", "Vantrel has no place where content is posted publicly." },
        { "Third-Party Advertisers", "Vantrel shows no advertisements and works with no advertising companies." },
        { "Affiliates",
            "If we ever share information with a company under common control with Pelorix, that "
            "company must honour this policy." },
        { "Business Partners",
            "We do not share your information with business partners to offer products, "
            "services or promotions." },
        { "Offer Wall", "Vantrel has no offer wall and shares no user identifier with any offer provider." },
        { "Other Third Parties", "We do not share your information with advertisers or investors." },
        { "Sale or Bankruptcy",
            "If Pelorix or Vantrel is sold, merged or goes bankrupt, your information may pass to the successor, "
            "which will be bound by this policy. We are not responsible for what third parties do with information "
            "that you yourself share with them." },
        { "TRACKING TECHNOLOGIES", {} },
        { "Cookies and Web Beacons",
            "Vantrel uses no cookies, web beacons or similar technologies. Web pages it opens in your browser (such "
            "as the store listing) follow their own rules." },
        { "Internet-Based Advertising",
            "Vantrel contains no advertising or e-mail marketing software and no "
            "tracking for such purposes." },
        { "Website Analytics", "Vantrel contains no analytics software and reports nothing about how you use it." },
        { "THIRD-PARTY WEBSITES",
            "Links in Vantrel (to the store listing or to documentation pages) open other parties' sites in your "
            "browser. This policy does not cover them; please read their own privacy policies." },
        { "SECURITY OF YOUR INFORMATION",
            "Connections to the hosted account service use encrypted HTTPS. The embedded account service keeps "
            "only a salted hash of your password, never the password itself. Your work data stays in a database "
            "on your computer. No way of storing or sending information is perfectly secure, so we cannot "
            "guarantee absolute security." },
        { "POLICY FOR CHILDREN",
            "Vantrel is a tool for ships' officers. We do not knowingly collect information from children under 13"
                + (mailbox ? "; if you believe we have, please contact us" + writeToUs + " and we will delete it."
                           : QStringLiteral(".")) },
        { "OPTIONS REGARDING YOUR INFORMATION", {} },
        { "Account Information",
            "You can review and change your name, company and designation on the profile screen at any time, and "
            "delete your account from the application's menu."
                + (mailbox ? " You may also ask us by e-mail" + writeToUs + " to change or close your account."
                           : QString())
                + " Some information may be kept afterwards where the law requires it." },
        { "Emails and Communications",
            "Vantrel sends only the account mails you ask for (address verification and password reset) and no "
            "newsletters. Mail from third parties must be stopped with them directly." },
    };
    // Without a support mailbox there is nobody to write to: the block is left out.
    if (mailbox)
        text.push_back({ "CONTACT US",
            "If you have questions or comments about this policy, please write to us at:\n" + supportMailbox });
    // With a mailbox the last block is "CONTACT US"; without one it is "Emails and
    // Communications". Code that looks at the end of the list has to allow for both.
    return text;
}

// The order matters: the object name, then the frame, then the margins, then the text. The frame
// supplies the layout that the last two steps work on, and that layout sits on an inner column of
// the scroll area, not on the screen itself.
PrivacyPolicyScreen::PrivacyPolicyScreen(QWidget* parent)
    : QWidget(parent)
{
    // Must come before buildInfoPage, which reads the object name to form the "#name" selector of
    // the page's style sheet. Set later, the rule would be written for an empty name and the page
    // background would not be applied to this screen.
    setObjectName("PrivacyPolicyScreen");
    // The optional scroll argument is left out because nothing here needs to move or watch the
    // scroll area afterwards.
    QVBoxLayout* layout = buildInfoPage(this, "Privacy Policy", false);
    // Replaces the frame's margins of 8 at the sides and 12 above and below with 16 all round.
    layout->setContentsMargins(16, 16, 16, 16);
    // The first header line alone asks for medium weight; the other two fall back to the struct's
    // default of false and appear in normal weight. The blocks are a temporary list that lives
    // until the call ends, long enough for addLegalText to copy each text into its label.
    addLegalText(layout, { { "PRIVACY POLICY", true }, { "[VANTREL]" }, { "Last updated [Aug 11, 2022]" } },
        blocks(QString::fromStdString(LinkSettings::current().supportMailbox)));
}

#include "moc_privacy_policy_screen.cpp"
