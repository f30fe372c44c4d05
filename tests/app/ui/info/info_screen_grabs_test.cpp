#include "common/store/sql_helper_voyage.h"
#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/collapsible_section.h"
#include "platform/doubles/fake_connectivity_client.h"
#include "platform/services/system_color_scheme.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/link_settings.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"
#include "support/loopback_http_server.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/temp_folder.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/info/app_update_screen.h"
#include "ui/info/contact_us_screen.h"
#include "ui/info/how_to_use_screen.h"
#include "ui/info/privacy_policy_screen.h"
#include "ui/info/settings_screen.h"
#include "ui/info/terms_and_condition_screen.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

// Set VANTREL_GRAB_DIR to a folder to get each information screen as PNG, light and dark, at 300 and
// 600 pixels wide. Every grab also checks that nothing of the page lies beyond the window's width.

namespace {

// The parameter is the look: false for light, true for dark. Test bodies run once per look in the
// same process, so what SetUp changes outside the fixture must not leak into the next run.
class InfoScreenGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        applyLook(dark);
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put<StandardFolders>(std::make_shared<FixedStandardFolders>(temp.path().toStdString()));
        ServiceLocator::put<ConnectivityClient>(connectivity);
        LinkSettings links;
        links.supportMailbox = "support@vantrel.test";
        links.firewallDocumentationUrl = "https://docs.vendor.test/firewall";
        // The update check asks the loopback server, so a test chooses the outcome with
        // server.answer().
        links.updateListingUrl = server.url();
        links.storeListingUrl = "https://store.vantrel.test/listing";
        LinkSettings::setCurrent(links);
    }
    void TearDown() override
    {
        // Dialogs go first, while the services and settings they may still use are in place.
        finishAllDialogs();
        // Closing runs asynchronously. Waiting here finishes it before the folders service is
        // removed and before the fixture's temporary folder is destroyed.
        SqlHelperVoyage::closeDatabase().waitForFinished();
        ServiceLocator::remove<StandardFolders>();
        ServiceLocator::remove<ConnectivityClient>();
        LinkSettings::setCurrent({});
        restoreSystemLook();
    }

    // Shows `screen` at each width, checks that it fits, and saves it.
    void grab(QWidget* screen, const QString& name, const std::function<void()>& prepare = {})
    {
        for (int width : { 300, 600 }) {
            screen->resize(width, 900);
            screen->show();
            // Runs once per width, after showing and before the queued events, so what it changes
            // is laid out before the checks.
            if (prepare)
                prepare();
            // Resizing leaves layout work in the event queue; measured earlier, the widgets could
            // still have the sizes of the previous width.
            runQueuedEvents();
            // The page never scrolls sideways; a sheet's picture narrower than it reads does, in its own strip.
            for (QScrollArea* scroll : screen->findChildren<QScrollArea*>()) {
                if (scroll->objectName() != "guidePictureStrip") {
                    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
                        << name.toStdString() << " " << width;
                }
            }
            for (QLabel* label : screen->findChildren<QLabel*>()) {
                // Hidden labels may never have been laid out, and wrapping ones may be narrower
                // than their text. Of a text with line breaks the first line is measured, with one
                // pixel allowed for rounding.
                if (!label->isVisibleTo(screen) || label->text().isEmpty() || label->wordWrap())
                    continue;
                // A one-line text must not be cut.
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().split('\n').front()) - 1)
                    << name.toStdString() << " " << width << ": " << label->text().toStdString();
            }
            // The width becomes part of the name: "settings_open" at 300 is saved as
            // "settings_open_300".
            const QImage image = grabInLook(screen, QStringLiteral("%1_%2").arg(name).arg(width), dark);
            // The page colour of every other screen of the program.
            const QColor corner = image.pixelColor(1, image.height() - 2);
            // The sample lies one pixel in from the left and bottom edges, where the page's
            // background is expected; a tolerance of 2 absorbs small colour differences.
            EXPECT_TRUE(closeTo(corner, ColorConst::of(ColorRole::pageBackground, dark), 2))
                << name.toStdString() << " " << width << ": " << colourText(corner);
        }
    }

    bool dark = false;
    // Destroyed with the fixture, thus after TearDown has waited for the database to close.
    TempFolder temp;
    // The service locator shares this object, so a test changes the connection by assigning to
    // `current`.
    std::shared_ptr<FakeConnectivityClient> connectivity = std::make_shared<FakeConnectivityClient>();
    LoopbackHttpServer server;
};

} // namespace

TEST_P(InfoScreenGrabs, settingsWithItsRules)
{
    for (const char* title : { "Loading temp - Set temp", "Delivery air temp - Set temp",
             "Ret. air temp - Del. air temp", "CO2 (actual) - CO2(set)", "O2(actual) - O2(set)" })
        SqlHelperVoyage::insertInputAlertTable({ std::nullopt, title, 5.0, 0 }).waitForFinished();
    SettingsScreen screen;
    // The rules arrive asynchronously. Waiting for exactly the five inserted above keeps a
    // half-filled list out of the pictures.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.ruleList.size() == 5; }, 5000));
    grab(&screen, "settings_closed");
    screen.section()->setExpanded(true);
    grab(&screen, "settings_open");
}

TEST_P(InfoScreenGrabs, guideAndLegalTexts)
{
    HowToUseScreen guide;
    grab(&guide, "how_to_use_closed");
    guide.containerSection()->setExpanded(true);
    grab(&guide, "how_to_use_open");
    // Sections do not close one another, so this one is closed by hand to leave the NFC guide
    // alone in the next picture.
    guide.containerSection()->setExpanded(false);
    guide.nfcSection()->setExpanded(true);
    grab(&guide, "how_to_use_nfc");
    PrivacyPolicyScreen privacy;
    grab(&privacy, "privacy_policy");
    TermsAndConditionScreen terms;
    grab(&terms, "terms_and_conditions");
}

TEST_P(InfoScreenGrabs, contactForm)
{
    LoginUserDetail user;
    user.name = "A. Officer";
    user.email = "officer@ship.test";
    ContactUsScreen screen(user, false);
    grab(&screen, "contact_us");
    // Half the window, held inside the page's bounded column on a wide window.
    for (int width : { 360, 1280 }) {
        screen.resize(width, 800);
        runQueuedEvents();
        const QPushButton* send = screen.findChild<QPushButton*>("sendMessageButton");
        ASSERT_NE(send, nullptr);
        // The parent's contents rectangle and the button's geometry share one coordinate system,
        // so they compare without mapping.
        const QRect column = send->parentWidget()->contentsRect();
        EXPECT_GE(send->x(), column.left()) << width;
        EXPECT_LE(send->geometry().right(), column.right()) << width;
        // At 360 the limit is 180 and at 1280 it is 640; the floor of 160 would count only in
        // windows narrower than 320.
        EXPECT_LE(send->width(), std::max(160, width / 2)) << width;
        EXPECT_GE(send->width(), send->fontMetrics().horizontalAdvance(send->text())) << width;
    }
    // The loop above left the window 1280 wide, hence the name.
    grabInLook(&screen, "contact_us_1280", dark);
}

TEST_P(InfoScreenGrabs, updateStates)
{
    connectivity->current = { ConnectivityResult::none };
    AppUpdateScreen offline;
    grab(&offline, "app_update_offline");

    server.answer(200, "{\"version\": \"999.0.0\"}");
    connectivity->current = { ConnectivityResult::wifi };
    // Shows the screen until its check has opened the update dialog, grabs the dialog and closes it.
    const auto grabUpdateDialog = [&](AppUpdateScreen& screen, const char* name) {
        screen.resize(600, 900);
        screen.show();
        // The result and the dialog are both awaited, as one may come before the other. A failed
        // assertion leaves this lambda, not the whole test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasResult && topDialog(); }, 5000));
        runQueuedEvents();
        grabInLook(topDialog(), name, dark);
        // Closed here so that the next call's topDialog() cannot find this dialog again.
        finishDialog(topDialog());
    };
    AppUpdateScreen available;
    grabUpdateDialog(available, "app_update_dialog");
    grab(&available, "app_update_available");
    {
        LinkSettings links = LinkSettings::current();
        // Only the store link is emptied: the update listing still points to the server, so the
        // check succeeds and the dialog opens without a store to offer. The change lasts until
        // TearDown.
        links.storeListingUrl.clear();
        LinkSettings::setCurrent(links);
        AppUpdateScreen noStore;
        grabUpdateDialog(noStore, "app_update_dialog_no_store_listing");
    }

    server.answer(404, "");
    AppUpdateScreen failed;
    failed.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.hasResult && !failed.isChecking; }, 5000));
    grab(&failed, "app_update_failed");
    // A check without an answer shows a warning in the error colour, not the green or grey tick of an
    // answered one.
    const auto iconPixels = [](const AppUpdateScreen& screen, const QColor& colour) {
        // Counts the icon's pixels in the given colour. The smooth edges blend into other colours,
        // so the checks below ask for more than 100 pixels, not an exact area.
        return pixelsOf(screen.findChild<QLabel*>("statusIcon")->pixmap().toImage(), colour.rgb());
    };
    EXPECT_GT(iconPixels(failed, ColorConst::errorColor(&failed)), 100);
    EXPECT_GT(iconPixels(available, ColorConst::successColor(&available)), 100);
    EXPECT_EQ(iconPixels(available, ColorConst::errorColor(&available)), 0);
}

TEST_P(InfoScreenGrabs, aDefaultInstallationSaysWhatIsMissing)
{
    LinkSettings::setCurrent({});
    ContactUsScreen contact(std::nullopt, true);
    grab(&contact, "contact_us_no_mailbox");
    EXPECT_TRUE(contact.findChild<QLabel*>("missingMailbox")->isVisibleTo(&contact));

    // With a connection present, the missing listing is the one thing left to report, and the
    // comparison below allows no other text beside it.
    connectivity->current = { ConnectivityResult::wifi };
    AppUpdateScreen update;
    grab(&update, "app_update_no_listing");
    EXPECT_EQ(update.shownTexts(), QStringList { AppUpdateScreen::missingListingText() });

    HowToUseScreen guide;
    guide.containerSection()->setExpanded(true);
    grab(&guide, "how_to_use_no_links");

    PrivacyPolicyScreen privacy;
    grab(&privacy, "privacy_policy_no_mailbox");
}

// The suffix replaces the parameter's index in the test name, as in
// Themes/InfoScreenGrabs.contactForm/dark.
INSTANTIATE_TEST_SUITE_P(Themes, InfoScreenGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? "dark" : "light"; });
