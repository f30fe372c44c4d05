#pragma once

#include "home_screen_fixture.h"

#include "kit/look/app_theme.h"
#include "platform/settings/keys/home_keys.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"
#include "support/top_dialog.h"

// The home screen for pictures: the program's fonts loaded, the light look given back after each test.
// With VANTREL_GRAB_DIR set every grab is kept there for a look.
class HomeGrabsFixture : public HomeScreenFixture {
protected:
    void SetUp() override
    {
        HomeScreenFixture::SetUp();
        AppTheme::loadFonts();
    }
    void TearDown() override
    {
        AppTheme::apply(AppTheme::lightTheme());
        HomeScreenFixture::TearDown();
    }

    // The home screen of a new user, with the sample plan it imports drawn and its dialogs closed.
    ContainerLayoutScreen* showSamplePlan()
    {
        PreferencesStore::instance().setBool(PreferenceKeys::isNewUser, true);
        ContainerLayoutScreen* screen = showHome();
        screen->state().readStartFlags();
        await(screen->showExampleFileIfNeeded());
        // The sample manifest's "Match Container" dialog would cover the plan.
        finishAllDialogs();
        screen->state().getFileName();
        return screen;
    }

    // `widget` as it is drawn once the events waiting now have run.
    QImage keep(QWidget* widget, const QString& name)
    {
        runQueuedEvents();
        return grabScreen(widget, name);
    }
};
