/*
 * Shows application screens in a navigator window and compares pixels of the grabbed image with
 * the colours of the look in force. Each ScreenLook test runs four times, for light and dark at
 * window widths 1280 and 360. SetUp applies the look and shows the navigator, a test puts a screen
 * on it, grab settles queued events and takes the image, and the expect helpers read single points
 * from that image. An image is a snapshot, so a test must grab again after it opens a dialog or
 * changes a state. A separate plain test loads the bundled font.
 */
#include "app/ui/accounts/account_screen_fixture.h"
#include "models/data_info.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"

#include "kit/dialogs/loading_overlay.h"
#include "kit/look/app_theme.h"
#include "kit/look/color_const.h"
#include "kit/widgets/common_widget.h"
#include "kit/widgets/common_widget_text_field.h"
#include "kit/widgets/custom_text_form_field.h"
#include "kit/widgets/search_list_popup.h"
#include "kit/widgets/toggle_switch.h"
#include "logic/info/theme_controller.h"
#include "platform/services/system_color_scheme.h"
#include "platform/services/window_close_handler.h"
#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "support/themed_look.h"
#include "support/top_dialog.h"
#include "support/top_dialog_checks.h"
#include "ui/accounts/email_verification_screen.h"
#include "ui/accounts/forgot_password_screen.h"
#include "ui/accounts/login_screen.h"
#include "ui/accounts/profile_screen.h"
#include "ui/accounts/register_screen.h"
#include "ui/info/theme/app_mode_screen.h"
#include "ui/root_application_error_screen.h"
#include "ui/splash_screen.h"
#include "ui/stowage/download_file_dialog.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QVBoxLayout>

// Every built screen and dialog in the light and the dark look, wide and narrow. With VANTREL_GRAB_DIR
// set the pictures are written for a look by eye; the probes check what the look must keep: the
// gradient's ends, the card colour, the dimmed barrier of dialogs.

namespace {

struct LookCase {
    bool dark;
    QSize window;
};

// Builds the case's suffix from look and width, such as "dark_360" for a dark 360 by 720 window.
// GoogleTest needs these suffixes to be unique, and the height is not part of them, so two cases
// that differ only in height would clash.
std::string caseName(const ::testing::TestParamInfo<LookCase>& info)
{
    return (info.param.dark ? "dark_" : "light_") + std::to_string(info.param.window.width());
}

class ScreenLook : public AccountScreenFixture, public ::testing::WithParamInterface<LookCase> {
protected:
    // The look is applied before a test builds its screen, so widgets are made under the colours
    // they are checked against. The locator is emptied before the ThemeController goes in, and the
    // window gets its size before it is shown. Grabs are worth taking only once the window is
    // exposed, hence the assertion at the end.
    void SetUp() override
    {
        AccountScreenFixture::SetUp();
        dark = GetParam().dark;
        applyLook(dark);
        ServiceLocator::reset();
        ServiceLocator::put(std::make_shared<ThemeController>(box));
        navigator.resize(GetParam().window);
        navigator.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    }
    // The base fixture is torn down first, while the case's look and the registered
    // ThemeController are still in place; only then do the system look and an empty locator come
    // back for the next test.
    void TearDown() override
    {
        AccountScreenFixture::TearDown();
        restoreSystemLook();
        ServiceLocator::reset();
    }

    QString name(const QString& what) const
    {
        // The two-argument arg fills %1 and %2 in one pass and the second call fills %3, which
        // gives "login_dark_1280" for "login" in the dark wide case. Look and width in the name
        // keep the four runs from sharing one picture name.
        return QStringLiteral("%1_%2_%3").arg(what, dark ? "dark" : "light").arg(GetParam().window.width());
    }
    QImage grab(const QString& what)
    {
        // Layout, polish and paint requests may still be queued after a screen is shown or
        // changed; without this the image could show the state before them.
        runQueuedEvents();
        return grabScreen(&navigator, name(what));
    }
    QColor role(ColorRole r) const { return ColorConst::of(r, dark); }

    // The page's gradient runs from its top colour to its bottom colour down the window's left edge.
    void expectGradient(const QImage& image, int top, const char* what)
    {
        // Both points lie one pixel inside the image, at x 1, so that the outermost edge is not
        // read. For a 720 high image and a top of 0 the rows are 1 and 718. Some difference from
        // the exact end colours is expected there, which closeTo's default tolerance has to cover.
        const QColor first = image.pixelColor(1, top + 1);
        const QColor last = image.pixelColor(1, image.height() - 2);
        EXPECT_TRUE(closeTo(first, role(ColorRole::gradientTop))) << what << " top " << colourText(first);
        EXPECT_TRUE(closeTo(last, role(ColorRole::gradientBottom))) << what << " bottom " << colourText(last);
    }
    // A point of `widget` just inside its top edge (a dialog: its bottom edge, below any title strip)
    // shows the card colour.
    void expectCard(const QImage& image, const QWidget* widget, const char* what, bool atBottom = false)
    {
        // Maps a point at the widget's mid-width into the navigator, since the image covers the
        // whole window. A 200 high widget is read at row 4, or at row 196 with atBottom. The
        // mapped point is used directly as an image position, which needs one image pixel for each
        // widget unit.
        const QPoint top = widget->mapTo(&navigator, QPoint(widget->width() / 2, atBottom ? widget->height() - 4 : 4));
        const QColor pixel = image.pixelColor(top);
        EXPECT_TRUE(closeTo(pixel, role(ColorRole::card), 2)) << what << " card " << colourText(pixel);
    }
    // The open dialog's card shows the card colour; the window's corner is dimmed by the barrier.
    void expectDialog(const QImage& image, const QColor& pageCorner, const char* what)
    {
        QWidget* dialog = topDialog();
        // An ASSERT in a helper leaves only the helper, so the calling test goes on after this
        // failure.
        ASSERT_NE(dialog, nullptr) << what;
        expectCard(image, dialog, what, true);
        const QColor corner = image.pixelColor(1, 1);
        // The expected corner is computed from the colour the page has there without a dialog, so
        // the caller passes gradientTop or pageBackground to suit the page. Black at alpha 0x8A,
        // 138 of 255, leaves 117 parts of 255 of the page: a white corner would be expected at 117
        // in each channel.
        const QColor dimmed = seenThrough(QColor(0, 0, 0, 0x8A), pageCorner);
        EXPECT_TRUE(closeTo(corner, dimmed, 3)) << what << " barrier " << colourText(corner);
        // geometry() is in the coordinates of the dialog's parent, so comparing it with the
        // navigator's rect relies on both having the same origin. In the 360 wide window the
        // containment is the tighter limit; in the 1280 wide one the 600 is.
        const QRect card = dialog->geometry();
        EXPECT_TRUE(navigator.rect().contains(card)) << what;
        EXPECT_LE(card.width(), 600) << what;
    }

    // Copied from the test parameter in SetUp; name and role read it, so neither gives the right
    // answer before that.
    bool dark = false;
    JsonFileStore box;
};

} // namespace

TEST_P(ScreenLook, signInOnItsGradientWithAWhiteOrDarkCardAndTheExitQuestion)
{
    auto* screen = shown(new LoginScreen);
    QImage image = grab("login");
    expectGradient(image, 0, "sign-in");
    expectCard(image, screen->findChild<QFrame*>("card"), "sign-in");
    EXPECT_EQ(screen->findChild<QPushButton*>("loginButton")->height(), 52);
    EXPECT_EQ(screen->emailController->echoMode(), QLineEdit::Normal) << "the address is shown";
    EXPECT_EQ(screen->passwordController->echoMode(), QLineEdit::Password);
    EXPECT_EQ(screen->emailController->actions().size(), 1) << "the e-mail icon leads the field";
    EXPECT_EQ(screen->passwordController->actions().size(), 2) << "the lock and the eye";

    // Asks to close as the window would. The question may open later, so the test waits for it by
    // name before it grabs.
    WindowCloseHandler::handleCloseRequest();
    ASSERT_TRUE(waitFor([&] { return dialogName() == "exitDialog"; }, 2000));
    image = grab("login_exit_dialog");
    expectDialog(image, role(ColorRole::gradientTop), "exit question");
    // Answers the question with false, so the sign-in screen is still there for the busy picture
    // that follows.
    finishDialog(topDialog(), false);

    screen->isLoading = false;
    // The overlay is put up for one picture and taken down again with the matching call. No pixel
    // is compared here.
    LoadingOverlay::setBusy(screen, true);
    grab("login_busy");
    LoadingOverlay::setBusy(screen, false);
}

TEST_P(ScreenLook, registrationOnItsGradientWithTheSwitchAndTheNoInternetDialog)
{
    auto* screen = shown(new RegisterScreen);
    screen->nameController->setText("Ada Officer");
    QImage image = grab("register");
    expectGradient(image, 0, "registration");
    expectCard(image, screen->findChild<QFrame*>("card"), "registration");
    EXPECT_EQ(screen->findChild<QPushButton*>("createAccountButton")->height(), 52);
    screen->termsSwitch->setChecked(true);
    // The knob slides after setChecked, so a grab straight away would catch it part of the way.
    // The wait ends only at exactly 1.0, and a knob that stops at 0.98 fails and has its position
    // printed.
    EXPECT_TRUE(waitFor([&] { return screen->termsSwitch->knobPosition() == 1.0; }, 5000))
        << "the knob has slid to the on end, not stopped at " << screen->termsSwitch->knobPosition();
    grab("register_terms_on");

    CommonWidget::noInternetPopup(ConnectivityResult::none, screen);
    image = grab("no_internet_dialog");
    expectDialog(image, role(ColorRole::gradientTop), "no internet");
}

// The headset beside "Contact Us" under the sign-in and registration cards stands out 3:1 from the
// gradient behind it, read from its own pixels (the contrast walk reads such a button's caption only).
TEST_P(ScreenLook, theContactUsIconStandsOutFromTheGradient)
{
    // Stored as functions so that each screen is built in its own turn of the loop and not before;
    // the common return type lets both kinds sit in one array.
    const std::function<QWidget*()> screens[]
        = { [this] { return shown(new LoginScreen); }, [this] { return shown(new RegisterScreen); } };
    for (const auto& open : screens) {
        QWidget* screen = open();
        QPushButton* contact = nullptr;
        for (QPushButton* button : screen->findChildren<QPushButton*>())
            if (button->text() == "Contact Us")
                contact = button;
        ASSERT_NE(contact, nullptr) << screen->objectName().toStdString();
        // Pending layout has to be done first, because scrolling works from the button's present
        // position. The walk then asks each scroll area above the button to bring it into view, as
        // in a low window it can lie below the visible part, where the grab would not show it.
        runQueuedEvents();
        for (QWidget* up = contact->parentWidget(); up; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up))
                scroll->ensureWidgetVisible(contact);
        runQueuedEvents();
        // Grabs the navigator directly, as this test only measures and has no picture to name.
        const QImage image = navigator.grab().toImage();
        // The style centres the icon and the caption together, the icon first and 4 pixels before it.
        QStyleOptionButton option;
        option.initFrom(contact);
        option.text = contact->text();
        option.icon = contact->icon();
        option.iconSize = contact->iconSize();
        const QRect contents = contact->style()->subElementRect(QStyle::SE_PushButtonContents, &option, contact);
        // Width of the icon, the gap and the caption together, needed to find where the style
        // begins to draw. With contents 150 wide, an icon of 20 and a caption of 76, the label is
        // 100 wide and the icon starts 25 pixels in from the left of the contents.
        const int label = contact->iconSize().width() + 4 + contact->fontMetrics().horizontalAdvance(contact->text());
        QRect icon(QPoint(0, 0), contact->iconSize());
        icon.moveTopLeft(QPoint(contents.left() + (contents.width() - label) / 2,
            contents.top() + (contents.height() - icon.height()) / 2));
        const QRect area(contact->mapTo(&navigator, icon.topLeft()), icon.size());
        // The area grows by one pixel on each side, so a 20 by 20 icon is read as 22 by 22 and
        // some of the gradient around it is included. An empty result means that no contrast could
        // be read, and it fails the test before the ratio is used.
        const std::optional<ContrastFault> reading = pixelContrast(image, area.adjusted(-1, -1, 1, 1));
        ASSERT_TRUE(reading) << screen->objectName().toStdString();
        EXPECT_GE(reading->ratio, 3.0) << screen->objectName().toStdString() << ": " << colourText(reading->fore)
                                       << " on " << colourText(reading->back);
    }
}

TEST_P(ScreenLook, verificationAndPasswordResetScreens)
{
    LoginUserDetail record;
    record.email = "new@vantrel.test";
    shown(new EmailVerificationScreen(record));
    // The screen opens this dialog by itself after it is shown. It must be finished before the
    // next grab, which is meant to show the page without a barrier.
    ASSERT_TRUE(waitFor([&] { return dialogName() == "spamWarningDialog"; }, 2000));
    QImage image = grab("email_verification_spam_dialog");
    expectDialog(image, role(ColorRole::pageBackground), "spam warning");
    finishDialog(topDialog());
    grab("email_verification");

    auto* reset = shown(new ForgotPasswordScreen);
    grab("forgot_password");
    const QPushButton* send = reset->findChild<QPushButton*>("sendButton");
    EXPECT_EQ(send->size(), QSize(160, 45));
}

TEST_P(ScreenLook, profileOnThePageBackgroundWithThePersonIconInThePrimaryColour)
{
    LoginUserDetail record;
    record.email = "mate@ship.test";
    record.name = "A. Officer";
    auto* profile = shown(new ProfileScreen(record));
    const QImage image = grab("profile");
    // Near the bottom left corner, clear of the bar at the top and of the centred content.
    const QColor page = image.pixelColor(2, navigator.height() - 3);
    EXPECT_TRUE(closeTo(page, role(ColorRole::pageBackground), 2)) << colourText(page);
    // The badge's centre shows the person icon in the primary colour.
    const QWidget* badge = profile->findChild<QWidget*>("profileBadge");
    ASSERT_NE(badge, nullptr);
    // The probe sits 14 pixels above the middle: a badge 100 high is read at row 36. The tolerance
    // of 40, against 2 for flat areas, accepts a pixel blended at the edge of the icon's strokes.
    const QPoint centre = badge->mapTo(&navigator, QPoint(badge->width() / 2, badge->height() / 2 - 14));
    EXPECT_TRUE(closeTo(image.pixelColor(centre), role(ColorRole::primary), 40))
        << colourText(image.pixelColor(centre));
    EXPECT_TRUE(profile->emailController->isReadOnly());

    // The blue bar with its white title, as the other pages have.
    const QWidget* bar = profile->findChild<QWidget*>("appBar");
    ASSERT_NE(bar, nullptr);
    // Row 6 at mid-width is inside the bar but near its top edge, to miss the letters of the
    // title.
    EXPECT_TRUE(
        closeTo(image.pixelColor(bar->mapTo(&navigator, QPoint(bar->width() / 2, 6))), ColorConst::blueColor()));
    EXPECT_EQ(bar->findChild<QLabel*>("appBarTitle")->text(), "Profile");

    // Each field leads with its icon and stands out from the backdrop by its outline; while editing, an
    // editable field's fill differs from the read-only address's.
    profile->setEditing(true);
    const QImage editing = grab("profile_editing");
    // Reads from the picture taken in editing mode, so a later change to a field would not show up
    // here without another grab.
    auto at = [&](const QLineEdit* field, QPoint point) { return editing.pixelColor(field->mapTo(&navigator, point)); };
    for (const QLineEdit* field : { profile->nameController, profile->emailController, profile->companyController,
             profile->designationController }) {
        EXPECT_EQ(field->actions().size(), 1) << field->accessibleName().toStdString();
        // Row 0 is the field's own top edge, where its outline is drawn. A contrast ratio of 1
        // means equal colours, so 1.2 asks for a faint but real difference from the page.
        const QColor outline = at(field, QPoint(field->width() / 2, 0));
        EXPECT_GT(ColorConst::contrastRatio(outline, role(ColorRole::pageBackground)), 1.2)
            << field->accessibleName().toStdString() << " " << colourText(outline);
    }
    // Twelve pixels in from the right end the fill is bare, away from the leading icon and from
    // short text. Both fields are read at the same offset, so only their fills can make the
    // difference.
    const QColor editableFill = at(profile->companyController, QPoint(profile->companyController->width() - 12, 14));
    const QColor readOnlyFill = at(profile->emailController, QPoint(profile->emailController->width() - 12, 14));
    EXPECT_TRUE(closeTo(editableFill, role(ColorRole::card), 2)) << colourText(editableFill);
    EXPECT_FALSE(closeTo(editableFill, readOnlyFill, 1)) << colourText(readOnlyFill);
}

TEST_P(ScreenLook, themeChooserSplashAndStartupError)
{
    auto* chooser = shown(new AppModeScreen);
    ThemeController::to().setTheme(dark ? ThemeMode::dark : ThemeMode::light);
    QImage image = grab("app_mode_screen");
    // The bar spans the window, as on every page; beside the bounded gradient column lies the page
    // background.
    EXPECT_TRUE(closeTo(image.pixelColor(2, 20), ColorConst::blueColor())) << colourText(image.pixelColor(2, 20));
    EXPECT_TRUE(closeTo(image.pixelColor(navigator.width() - 3, 20), ColorConst::blueColor()));
    // Only a window wider than the column's maximum width has bare page at its left edge; in a
    // narrower one this point belongs to the gradient, so the check is left out.
    if (navigator.width() > CommonWidget::containerSize().maxWidth) {
        EXPECT_TRUE(closeTo(image.pixelColor(2, image.height() - 2), role(ColorRole::pageBackground), 2))
            << colourText(image.pixelColor(2, image.height() - 2));
    }
    // The body below the 56 high bar carries the gradient; at the window's width the page is the whole
    // width only when narrow, so probe its middle column.
    const int x = navigator.width() / 2;
    // Row 58 is two pixels below the bar, where the gradient has already moved a little from its
    // top colour. The tolerance of 8 allows for that, and likewise at the bottom, one row above
    // the last.
    EXPECT_TRUE(closeTo(image.pixelColor(x, 58), role(ColorRole::gradientTop), 8))
        << colourText(image.pixelColor(x, 58));
    EXPECT_TRUE(closeTo(image.pixelColor(x, image.height() - 2), role(ColorRole::gradientBottom), 8))
        << colourText(image.pixelColor(x, image.height() - 2));
    // Done after the colour checks, because those need the case's own light or dark theme in
    // force.
    ThemeController::to().setTheme(ThemeMode::system);
    grab("app_mode_screen_system");
    (void)chooser;

    shown(new SplashScreen);
    grab("splash");
    shown(new RootApplicationErrorScreen("the backend options are invalid"));
    grab("startup_error");
}

TEST_P(ScreenLook, sharedDialogsAndFields)
{
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(40, 20, 40, 20);
    CommonWidgetTextFieldOptions options;
    // This validator rejects every text, so validate() below puts the field into its error state
    // for the picture.
    options.validator = [](const QString&) -> std::optional<QString> { return QString("Please enter vessel name"); };
    auto* labelled = new CommonWidgetTextField("Vessel name", true, 640, options);
    labelled->validate();
    layout->addWidget(labelled);
    CommonWidgetTextFieldOptions lines;
    lines.maxLines = 3;
    layout->addWidget(new CommonWidgetTextField("Remark", true, 640, lines));
    auto* outlined = new CustomTextFormField(true);
    outlined->setText("MSCU1234567");
    layout->addWidget(outlined);
    layout->addWidget(new CustomTextFormField(false));
    layout->addStretch();
    shown(form);
    Toast::show("Data saved successfully");
    grab("form_fields_and_toast");

    // The form is passed as the dialog's context, and it has no gradient, so the barrier is
    // checked against the plain page background.
    presentDownloadFileDialog("/home/officer/Downloads/Report_05-03-2024_1709630000000.xlsx",
        DownloadFileDialogOptions::reportList(true), form);
    QImage image = grab("download_file_dialog");
    expectDialog(image, role(ColorRole::pageBackground), "download file");
    finishDialog(topDialog(), false);

    std::vector<DataInfo> containers;
    // Gives the popup 30 entries, from MSCU1234510 with 100282 up to MSCU1234539 with 390282. The
    // preselected text "MSCU1234511 - 110282" is the entry for i = 1, number and baroti joined by
    // a dash; if the numbering here changes, that text must change with it.
    for (int i = 0; i < 30; ++i) {
        DataInfo info;
        info.containerNumber = QStringLiteral("MSCU12345%1").arg(10 + i).toStdString();
        info.baroti = QStringLiteral("%1").arg(10 + i).toStdString() + "0282";
        containers.push_back(info);
    }
    (new SearchListPopup(containers, { "MSCU1234511 - 110282" }, form))->showModal();
    image = grab("search_list_popup");
    expectDialog(image, role(ColorRole::pageBackground), "container search");
}

// Width and look vary independently while the height stays at 720, which keeps the suffixes from
// caseName distinct.
INSTANTIATE_TEST_SUITE_P(LightDarkWideNarrow, ScreenLook,
    ::testing::Values(LookCase { false, { 1280, 720 } }, LookCase { true, { 1280, 720 } },
        LookCase { false, { 360, 720 } }, LookCase { true, { 360, 720 } }),
    caseName);

TEST(AppThemeFonts, theBundledPoppinsFilesLoad)
{
    // Loading comes first, since the family is looked up among the fonts known to the running
    // application.
    ASSERT_TRUE(AppTheme::loadFonts());
    EXPECT_TRUE(QFontDatabase::families().contains("Poppins"));
}
