#pragma once

#include "home_screen_fixture.h"

#include "kit/look/app_theme.h"
#include "support/queued_events.h"
#include "support/screen_grab.h"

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

    // `widget` as it is drawn once the events waiting now have run.
    QImage keep(QWidget* widget, const QString& name)
    {
        runQueuedEvents();
        return grabScreen(widget, name);
    }
};
