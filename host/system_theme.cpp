/*
 * Reads the desktop's dark or light preference and gives a window's title bar the matching look.
 * Windows answers from the registry; elsewhere Qt's colour scheme is asked first, where the Qt
 * version has it, and the palette decides when that is unknown. Setting the title bar records the
 * variant as a widget property, then uses the window manager's attribute or, under X11, a window
 * property.
 */
#include "host/system_theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>
#include <QWidget>

#ifdef _WIN32
#include <windows.h>

#include <dwmapi.h>
#elif defined(VANTREL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

#if !defined(_WIN32) && defined(VANTREL_HAVE_XCB) && QT_CONFIG(xcb)
// Asks the X server for the atom of a name and waits for the reply. The 0 means "not only if it
// exists", so an unknown name is created; XCB_ATOM_NONE therefore means that the request failed.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates the reply with malloc and leaves it to the caller, so the atom is copied out
    // first.
    std::free(reply);
    return atom;
}

void SetX11ThemeVariant(QWidget* window, const char* variant)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t property = InternAtom(connection, TitleBarVariantProperty);
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    if (property == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    // Format 8 makes the length a count of bytes, without the terminating zero: 4 for "dark".
    // winId() creates the native window if there is none yet.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), property, utf8,
        8, static_cast<uint32_t>(std::strlen(variant)), variant);
    // xcb buffers requests; without the flush the change could wait until something else is sent.
    xcb_flush(connection);
}
#endif

} // namespace

std::optional<bool> DesktopPrefersDarkTheme()
{
#ifdef _WIN32
    DWORD light = 0;
    DWORD size = sizeof(light);
    const LSTATUS status
        = ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return light == 0;
#else
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return true;
    case Qt::ColorScheme::Light:
        return false;
    // An unknown scheme is no answer yet, so the palette below decides.
    default:
        break;
    }
#endif
    // The desktop's theme reaches Qt as the application palette: dark when text is lighter than its background.
    const QPalette palette = QGuiApplication::palette();
    // With a window lightness of 50 and a text lightness of 240 this is dark; equal values count
    // as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
#endif
}

void SetDarkTitleBar(QWidget* window, bool dark)
{
    if (!window)
        return;
    const char* variant = dark ? "dark" : "light";
    window->setProperty(TitleBarVariantProperty, QString::fromLatin1(variant));
#ifdef _WIN32
    const BOOL useDarkMode = dark ? TRUE : FALSE;
    constexpr DWORD useImmersiveDarkMode = 20;
    ::DwmSetWindowAttribute(
        reinterpret_cast<HWND>(window->winId()), useImmersiveDarkMode, &useDarkMode, sizeof(useDarkMode));
#elif defined(VANTREL_HAVE_XCB) && QT_CONFIG(xcb)
    // Checked at run time: a build with xcb can also run on another Qt platform, such as Wayland,
    // where there is no X11 window.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        SetX11ThemeVariant(window, variant);
#endif
}
