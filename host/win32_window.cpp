/*
 * Creates the host's top-level widget, keeps its child filling it and, when asked to, ends the
 * event loop once the widget is gone. CreateNativeWindow installs a WindowProcedure as event
 * filter on both the window and the application, and that filter brings events back through
 * HandleMessage. The widget can go in two ways: CloseNativeWindow deletes it directly, while a
 * close by the user leads to deferred deletion and HandleDestroy. Both clear window_, which keeps
 * one widget's end from being handled twice.
 */
#include "host/win32_window.h"
#include "engine/screen_dpi.h"
#include "host/system_theme.h"
#include "host/window_class_registry.h"
#include "host/window_procedure.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Counts Win32Window objects, whether or not they have a native window at the moment.
std::int32_t liveWindowCount = 0;

// Compares squared distances to each screen's rectangle, with 0 for a point inside. For a screen
// spanning x 0 to 1919, a point at x 2000 within its height gives 81 * 81 = 6561. On a tie the
// earlier screen stays; without screens the result is null.
QScreen* ScreenNearest(const QPoint& point)
{
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const qint64 dx = point.x() < area.left() ? area.left() - point.x()
            : point.x() > area.right()            ? point.x() - area.right()
                                                  : 0;
        const qint64 dy = point.y() < area.top() ? area.top() - point.y()
            : point.y() > area.bottom()          ? point.y() - area.bottom()
                                                 : 0;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

void EnableNonClientDpiScaling([[maybe_unused]] QWidget* window)
{
#ifdef _WIN32
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    // Looked up at run time, so the program still starts where User32 does not export this
    // function.
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(reinterpret_cast<HWND>(window->winId()));
    ::FreeLibrary(user32);
#endif
    // Linux: the window manager draws and scales the frame.
}

void PostQuitMessage()
{
    // Posted, so the loop ends even when the window goes before the loop has started.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace

Win32Window::Win32Window()
{
    ++liveWindowCount;
}

Win32Window::~Win32Window()
{
    // Counted down first, so that CloseNativeWindow sees zero for the last object and unregisters
    // the class. In a destructor virtual calls stop at this class: a derived OnDestroyed is not
    // reached from here.
    --liveWindowCount;
    CloseNativeWindow();
}

bool Win32Window::CreateNativeWindow(const QString& title, const Point& origin, const Size& size)
{
    CloseNativeWindow();

    WindowClassRegistry& registry = WindowClassRegistry::instance();
    if (!registry.isRegistered())
        registry.registerWindowClass();

    const QPoint originPoint(static_cast<int>(origin.x), static_cast<int>(origin.y));
    QScreen* screen = ScreenNearest(originPoint);
    const ScaledPlacement placement = ScaleForDpi(origin, size, engine::dpiForScreen(screen));

    auto* window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QString::fromLatin1(WindowClassRegistry::className));
    window->setWindowTitle(title);
    window->setCursor(Qt::ArrowCursor);
    // Closing destroys the window, as it does on Windows when nobody intercepts the request.
    window->setAttribute(Qt::WA_DeleteOnClose);

    // Replacing the procedure destroys the previous one, and Qt then drops that one from the
    // objects it filtered.
    procedure_ = std::make_unique<WindowProcedure>(this);
    window->installEventFilter(procedure_.get());
    qApp->installEventFilter(procedure_.get());
    QObject::connect(window, &QObject::destroyed, procedure_.get(), [this, window] {
        // Deleted by someone else without going through deferred deletion.
        if (window_ == window)
            HandleDestroy();
    });
    // Until this assignment the filter finds no window and lets events pass, so HandleMessage sees
    // none from the set-up above.
    window_ = window;
    EnableNonClientDpiScaling(window);

    // The placement is in device pixels; Qt positions in device-independent ones.
    if (screen)
        window->setScreen(screen);
    // Example: at 144 DPI and a ratio of 1.5, a logical width of 1280 is scaled to 1920 device
    // pixels and divided back to 1280 for Qt.
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    window->move(qRound(placement.x / ratio), qRound(placement.y / ratio));
    window->resize(qRound(placement.width / ratio), qRound(placement.height / ratio));

    ApplySystemTheme(window);
    return OnCreated();
}

void Win32Window::CloseNativeWindow()
{
    // Runs before the widget is deleted, and also when there is none; in HandleDestroy it runs
    // after window_ is cleared.
    OnDestroyed();
    if (QWidget* window = std::exchange(window_, nullptr)) {
        window->removeEventFilter(procedure_.get());
        qApp->removeEventFilter(procedure_.get());
        // Without this the delete below would still call the destroyed handler.
        QObject::disconnect(window, nullptr, procedure_.get(), nullptr);
        delete window;
        if (quitOnClose_)
            PostQuitMessage();
    }
    child_ = nullptr;
    if (liveWindowCount == 0)
        WindowClassRegistry::instance().unregisterWindowClass();
}

bool Win32Window::ShowNormal()
{
    if (!window_)
        return false;
    const bool wasVisible = window_->isVisible();
    window_->showNormal();
    return wasVisible;
}

QRect Win32Window::ClientRect() const
{
    return window_ ? window_->rect() : QRect();
}

void Win32Window::EmbedChild(QWidget* content)
{
    if (!window_ || !content)
        return;
    child_ = content;
    // The window now owns the content and deletes it with itself. setParent hides a widget, hence
    // the show() below.
    content->setParent(window_);
    content->setGeometry(ClientRect());
    content->show();
    content->setFocus();
}

void Win32Window::ApplySystemTheme(QWidget* window)
{
    const std::optional<bool> dark = DesktopPrefersDarkTheme();
    if (dark)
        SetDarkTitleBar(window, *dark);
}

void Win32Window::HandleDestroy()
{
    // Cleared first, so the destroyed signal that follows finds no match and does not run this
    // again. procedure_ is kept, because its eventFilter may be the caller.
    window_ = nullptr;
    child_ = nullptr;
    OnDestroyed();
    if (liveWindowCount == 0)
        WindowClassRegistry::instance().unregisterWindowClass();
    if (quitOnClose_)
        PostQuitMessage();
}

bool Win32Window::HandleMessage(QWidget* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DeferredDelete:
        HandleDestroy();
        break;
    case QEvent::Resize:
        // Also after a move to a monitor of another DPI: Qt gives the window the size that DPI calls for.
        if (child_)
            child_->setGeometry(window->rect());
        break;
    case QEvent::WindowActivate:
        if (child_)
            child_->setFocus();
        break;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        ApplySystemTheme(window);
        break;
    default:
        break;
    }
    // Never consumed, so Qt still carries out its own handling, including the deletion after
    // DeferredDelete.
    return false;
}
