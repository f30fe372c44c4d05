#pragma once

#include "app/ui/alarms_spares/spares_screen_fixture.h"

#include "kit/dialogs/navigator.h"
#include "platform/doubles/fake_permission_service.h"
#include "platform/services/permission_service.h"

#include <QVBoxLayout>

// The spares fixture with a permission double and a navigator in the window, so screens can close
// themselves with a result.
class ExchangeScreensFixture : public SparesScreenFixture {
protected:
    void SetUp() override
    {
        SparesScreenFixture::SetUp();
        ServiceLocator::put<PermissionService>(permissions);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator;
        layout->addWidget(navigator);
        navigator->push(new QWidget);
    }

    // Pushes `screen` and keeps the value it is closed with.
    template <class Screen> Screen* open(Screen* screen)
    {
        result = navigator->push(screen);
        return screen;
    }
    bool closed() const { return result.isFinished(); }

    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    Navigator* navigator = nullptr;
    QFuture<QVariant> result;
};
