/*
 * Walks through the shell's screens and dialogs in one window and grabs them, once in the light
 * and once in the dark theme. SetUp fixes the system colour scheme, applies the theme and fills
 * the service locator that the screens rely on; TearDown undoes the scheme and the locator. The
 * pictures reach the disk only when the environment variable names a folder, otherwise the test
 * checks that the grabs are not null. Screens are shown one after another and deleted in between,
 * so the order of the steps matters.
 */
#include "common/app_theme.h"
#include "common/common_widget.h"
#include "common/common_widget_text_field.h"
#include "common/custom_text_form_field.h"
#include "common/serach_list_popup.h"
#include "common/upper_case_text_formatter.h"
#include "logic/theme_controller.h"
#include "platform/json_file_store.h"
#include "platform/loading_overlay.h"
#include "platform/modal_dialog.h"
#include "platform/preferences_store.h"
#include "platform/system_color_scheme.h"
#include "platform/toast.h"
#include "platform_base/service_locator.h"
#include "ui/root_application_error_screen.h"
#include "ui/splash_screen.h"
#include "ui/theme/app_mode_screen.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Set VANTREL_GRAB_DIR to a folder to get every screen and dialog of the shell as PNG, light and dark.

namespace {

class ScreenGrabs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        dark = GetParam();
        AppTheme::loadFonts();
        // Overrides the scheme of the machine, so that ThemeMode::system gives the tested theme as
        // well.
        SystemColorScheme::setOverride(dark);
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // Drops services left by an earlier test before new ones are put in. TearDown empties the
        // locator again while the member box still exists.
        ServiceLocator::reset();
        ServiceLocator::put(std::make_shared<ThemeController>(box));
        ServiceLocator::put(std::make_shared<JsonFileStore>());
        folder = qEnvironmentVariable("VANTREL_GRAB_DIR");
    }
    void TearDown() override
    {
        SystemColorScheme::setOverride(std::nullopt);
        ServiceLocator::reset();
    }

    // Adds the theme to the name, so "splash" becomes splash_dark.png or splash_light.png and the
    // two runs do not overwrite each other.
    void save(QWidget* widget, const QString& name)
    {
        // Runs the event loop for 30 ms, so that pending layout and paint events are handled
        // before the grab.
        QTest::qWait(30);
        const QPixmap pixmap = widget->grab();
        EXPECT_FALSE(pixmap.isNull());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            pixmap.save(QDir(folder).filePath(name + (dark ? "_dark.png" : "_light.png")));
        }
    }

    bool dark = false;
    JsonFileStore box;
    QString folder;
};

} // namespace

TEST(AppThemeFonts, theBundledPoppinsFilesLoad)
{
    ASSERT_TRUE(AppTheme::loadFonts());
    EXPECT_TRUE(QFontDatabase::families().contains("Poppins"));
}

TEST_P(ScreenGrabs, shellScreensAndDialogs)
{
    QWidget window;
    window.resize(900, 640);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();

    auto* splash = new SplashScreen;
    layout->addWidget(splash);
    save(&window, "splash");
    // Deleting the widget also takes it out of the layout, which leaves the whole window to the
    // next screen.
    delete splash;

    auto* chooser = new AppModeScreen;
    layout->addWidget(chooser);
    ThemeController::to().setTheme(dark ? ThemeMode::dark : ThemeMode::light);
    save(&window, "app_mode_screen");
    // The same chooser is grabbed a second time with the system mode selected; the override keeps
    // its colours on the tested theme.
    ThemeController::to().setTheme(ThemeMode::system);
    save(&window, "app_mode_screen_system");

    CommonWidget::loadingWidget(chooser, true);
    save(&window, "loading_overlay");
    // The overlay is taken away while the chooser it was shown on still exists.
    CommonWidget::loadingWidget(chooser, false);
    delete chooser;

    auto* error = new RootApplicationErrorScreen("the backend options are invalid");
    layout->addWidget(error);
    save(&window, "startup_error");
    delete error;

    auto* form = new QWidget;
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(40, 20, 40, 20);
    CommonWidgetTextFieldOptions options;
    // Returns a message for empty text and nullopt for valid text.
    options.validator = [](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return QString("Please enter vessel name");
        return std::nullopt;
    };
    auto* labelled = new CommonWidgetTextField("Vessel name", true, 640, options);
    formLayout->addWidget(labelled);
    // The field is still empty, so this brings up the validator's message for the picture.
    labelled->validate();
    formLayout->addWidget(new CommonWidgetTextField("Voyage number", false, 640));
    CustomTextFormFieldOptions custom;
    custom.inputFormatters = { std::make_shared<UpperCaseTextFormatter>() };
    auto* field = new CustomTextFormField(true, custom);
    field->setText("MSCU1234567");
    formLayout->addWidget(field);
    formLayout->addWidget(new CustomTextFormField(false));
    formLayout->addStretch(1);
    layout->addWidget(form);
    Toast::setHost(&window);
    Toast::show("Data saved successfully");
    save(&window, "form_fields_and_toast");
    delete form;

    std::vector<DataInfo> containers;
    // For i = 1 the number is MSCU12345 followed by 11 and the baroti is 11 followed by 0282. That
    // gives "MSCU1234511 - 110282", the entry passed to the popup below.
    for (int i = 0; i < 6; ++i) {
        DataInfo info;
        info.containerNumber = QStringLiteral("MSCU12345%1").arg(10 + i).toStdString();
        info.baroti = QStringLiteral("1%1").arg(i).toStdString() + "0282";
        containers.push_back(info);
    }
    auto* popup = new SearchListPopup(containers, { "MSCU1234511 - 110282" }, &window);
    popup->showModal();
    save(popup, "search_list_popup");
    // Closed before the next dialog opens, so that topmost() finds the right one.
    popup->finish();

    CommonWidget::noInternetPopup(ConnectivityResult::none, &window);
    ModalDialog* noInternet = ModalDialog::topmost();
    ASSERT_NE(noInternet, nullptr);
    save(noInternet, "no_internet_dialog");
    // Without a name, findChild returns the first label it meets. The expected text has a blank
    // before the line break.
    EXPECT_TRUE(noInternet->findChild<QLabel*>()->text().startsWith("No internet connection \nReason: "));
    noInternet->finish();
}

// Names the two runs "light" and "dark" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(LightAndDark, ScreenGrabs, ::testing::Values(false, true),
    [](const auto& info) { return info.param ? std::string("dark") : std::string("light"); });
