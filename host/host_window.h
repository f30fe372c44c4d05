#pragma once

#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host/register_all_plugins.h"
#include "host/win32_window.h"

#include <memory>

// The host window with the UI engine inside: the engine's view is its only child, the plug-ins are
// registered when it is created, and it is shown once the engine has drawn its first frame.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(
        const engine::EngineProject& project, PluginRegistrationList plugins = DefaultPluginRegistrations());
    ~HostWindow() override;

protected:
    bool HandleMessage(QWidget* window, QEvent* event) override;
    bool OnCreated() override;
    void OnDestroyed() override;

private:
    engine::EngineProject project_;
    std::unique_ptr<engine::ViewController> viewController_;
    PluginRegistrationList plugins_;
};
