/*
 * Ties the view controller's life to the native window: OnCreated() makes it and OnDestroyed()
 * destroys it ahead of the base class's own handling. Events are offered to the engine first and
 * reach the base class only if it leaves them.
 */
#include "host/host_window.h"

#include <QEvent>
#include <utility>

HostWindow::HostWindow(const engine::EngineProject& project, PluginRegistrationList plugins)
    : project_(project)
    , plugins_(std::move(plugins))
{
}

HostWindow::~HostWindow()
{
    viewController_.reset();
}

bool HostWindow::OnCreated()
{
    if (!Win32Window::OnCreated())
        return false;
    const QRect frame = ClientRect();
    viewController_ = std::make_unique<engine::ViewController>(frame.width(), frame.height(), project_);
    if (!viewController_->engine() || !viewController_->view())
        return false;
    RegisterAllPlugins(*viewController_->engine(), plugins_);
    EmbedChild(viewController_->view());
    // The window is shown by the first drawn frame. The redraw below is queued, so it runs after
    // this callback is in place.
    viewController_->engine()->setNextFrameCallback([this] { ShowNormal(); });
    viewController_->forceRedraw();
    return true;
}

void HostWindow::OnDestroyed()
{
    if (viewController_) {
        // The member is already null while the engine shuts down, so HandleMessage() skips it for
        // events arriving meanwhile.
        auto controller = std::exchange(viewController_, nullptr);
        controller.reset();
    }
    Win32Window::OnDestroyed();
}

bool HostWindow::HandleMessage(QWidget* window, QEvent* event)
{
    if (viewController_ && viewController_->handleTopLevelEvent(window, event)) {
        // Qt still closes on a close event that a filter consumed but left accepted.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }
    if (event->type() == QEvent::ApplicationFontChange && viewController_ && viewController_->engine())
        viewController_->engine()->reloadSystemFonts();
    return Win32Window::HandleMessage(window, event);
}
