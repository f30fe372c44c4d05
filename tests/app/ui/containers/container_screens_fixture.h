/*
 * Gives the container screen tests a shown navigator, replaceable services and helpers that act on
 * screens and dialogs as a user would. A test pushes a screen, waits on the event loop for it to
 * settle, presses or types, and then reads the top page, the top dialog or the store. The services
 * are registered before any screen is pushed and taken away after the dialogs are closed.
 */
#pragma once

#include "common/store/sql_helper_voyage.h"
#include "kit/dialogs/date_time_picker.h"
#include "kit/dialogs/navigator.h"
#include "kit/dialogs/toast.h"
#include "kit/doubles/scripted_date_time_picker.h"
#include "kit/widgets/custom_text_form_field.h"
#include "models/temp_data_model.h"
#include "platform/core/clock.h"
#include "platform/core/date_patterns.h"
#include "platform/settings/json_file_store.h"
#include "platform/settings/preferences_store.h"
#include "platform_base/service_locator.h"
#include "support/store_fixture.h"
#include "support/top_dialog.h"
#include "ui/splash_routes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The container screens over a real store in a private folder, preferences in that folder, a fixed
// clock, scripted pickers and a stand-in home screen.
class ContainerScreensFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ServiceLocator::put<PreferencesStore>(std::make_shared<JsonFileStore>());
        ServiceLocator::put<Clock>(std::make_shared<FixedClock>(DatePattern::fromLocal({ 2024, 3, 5, 14, 7, 9 })));
        // The fixture keeps its own pointer to the same picker, so a test can script answers after
        // this.
        ServiceLocator::put<DateTimePicker>(picker);
        SplashRoutes::setHomeScreen([](bool skip, bool invite) {
            auto* home = new QLabel("home");
            // The object name carries both flags, as in "home 1 0" for skip without invite, so
            // topName() tells how the home screen was opened.
            home->setObjectName(QStringLiteral("home %1 %2").arg(skip).arg(invite));
            return home;
        });
        navigator.resize(700, 900);
        navigator.show();
        Toast::setHost(&navigator);
        // A page to return to when the screen under test is popped.
        navigator.push(new QLabel("below"));
    }
    void TearDown() override
    {
        // Dialogs go first, while the services they may use are still registered.
        finishAllDialogs();
        SplashRoutes::setHomeScreen(nullptr);
        ServiceLocator::remove<DateTimePicker>();
        ServiceLocator::remove<Clock>();
        StoreFixture::TearDown();
    }

    // Hands back the same pointer with its own type, so a test can build, push and keep a screen
    // in one line.
    template <class Screen> Screen* shown(Screen* screen)
    {
        navigator.push(screen);
        return screen;
    }
    static PreferencesStore& preferences() { return PreferencesStore::instance(); }
    // Keeps the event loop running while it polls, and gives false when the time runs out.
    bool waitFor(const std::function<bool()>& condition, int ms = 5000) { return QTest::qWaitFor(condition, ms); }
    QString topName() const { return navigator.current() ? navigator.current()->objectName() : QString(); }
    static QString dialogName() { return topDialog() ? topDialog()->objectName() : QString(); }
    static QStringList dialogLines()
    {
        QStringList lines;
        if (QWidget* dialog = topDialog())
            for (QLabel* label : dialog->findChildren<QLabel*>())
                if (label->objectName() == "dialogContent" || label->objectName() == "dialogTitle")
                    lines << label->text();
        return lines;
    }
    static void pressDialogButton(const QString& text)
    {
        ASSERT_TRUE(topDialog());
        for (QPushButton* button : topDialog()->findChildren<QPushButton*>())
            if (button->text() == text) {
                // Returns at once, since the click may close the dialog and take the remaining
                // buttons with it.
                button->click();
                return;
            }
        FAIL() << "no dialog button " << text.toStdString();
    }
    static void press(QWidget* screen, const QString& objectName)
    {
        auto* button = screen->findChild<QPushButton*>(objectName);
        ASSERT_TRUE(button) << objectName.toStdString();
        button->click();
    }
    // Types into a field as a user does, so its filters run.
    static void type(QWidget* editor, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        ASSERT_TRUE(edit);
        edit->setFocus();
        // Selecting and deleting first makes the text replace the old value; an empty text just
        // clears the field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Blocks until the store has answered.
    static std::vector<TempDataModel> readings() { return SqlHelperVoyage::getAllTempData().result(); }

    std::shared_ptr<ScriptedDateTimePicker> picker = std::make_shared<ScriptedDateTimePicker>();
    Navigator navigator;
};
