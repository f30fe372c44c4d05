/*
 * Answers whether the look is dark from one shared state with three sources, asked in the order
 * override, portal, start-up palette. The first capture or question also subscribes to the portal
 * over D-Bus; its first reply and its later signals both go through portalSettingChanged, which
 * stores the value and tells the watchers only when the final answer flips.
 */
#include "platform/services/system_color_scheme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <vector>

namespace {

constexpr const char* portalService = "org.freedesktop.portal.Desktop";
constexpr const char* portalPath = "/org/freedesktop/portal/desktop";
constexpr const char* settingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* appearance = "org.freedesktop.appearance";
constexpr const char* colorScheme = "color-scheme";
constexpr uint prefersDark = 1;
constexpr uint prefersLight = 2;

struct Watcher {
    QPointer<QObject> context;
    std::function<void()> changed;
};

// An empty optional means that the source has no answer, which is different from false (light):
// only an empty one lets isDark() go on to the next source.
struct SchemeState {
    std::optional<bool> override;
    std::optional<bool> platformDark;
    std::optional<bool> portalDark;
    bool portalWatched = false;
    std::vector<Watcher> watchers;
};

SchemeState& schemeState()
{
    static SchemeState s;
    return s;
}

// A portal value comes wrapped in one or two variants.
uint unwrap(QVariant value)
{
    // Peels one layer per turn, so a variant in a variant holding 1 gives 1 after two turns.
    // Content that is no number gives 0, which counts as no preference.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

void watchPortal()
{
    // The exchange marks the portal as watched on the first call, so repeated calls add no second
    // listener.
    if (std::exchange(schemeState().portalWatched, true) || !QCoreApplication::instance())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* listener = new DesktopPortalListener(QCoreApplication::instance());
    // Subscribing comes before reading the current value, so a change made between the two steps
    // is not missed.
    bus.connect(portalService, portalPath, settingsInterface, "SettingChanged", listener,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, "Read");
    read << QString(appearance) << QString(colorScheme);
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(read), listener);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, listener, [](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QVariant> reply = *call;
        if (!reply.isError())
            SystemColorScheme::portalSettingChanged(appearance, colorScheme, unwrap(reply.value()));
    });
}

} // namespace

void DesktopPortalListener::settingChanged(
    const QString& settingsNamespace, const QString& key, const QDBusVariant& value)
{
    SystemColorScheme::portalSettingChanged(settingsNamespace, key, unwrap(value.variant()));
}

void SystemColorScheme::captureStartupPalette()
{
    watchPortal();
    // The palette is judged once: by a later call the application may have set its own, which
    // would say nothing about the desktop.
    if (schemeState().platformDark)
        return;
    const QByteArray gtkTheme = qgetenv("GTK_THEME");
    // Matches both spellings: "Adwaita:dark" by its ending, "Yaru-dark" by its middle part.
    const bool gtkDark = gtkTheme.toLower().endsWith(":dark") || gtkTheme.toLower().contains("-dark");
    // Lightness runs from 0 to 255, so a window colour of #2d2d2d (45) counts as dark and #f0f0f0
    // (240) as light.
    const bool paletteDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
    schemeState().platformDark = gtkDark || paletteDark;
}

bool SystemColorScheme::isDark()
{
    if (schemeState().override)
        return *schemeState().override;
    if (schemeState().portalDark)
        return *schemeState().portalDark;
    captureStartupPalette();
    return *schemeState().platformDark;
}

void SystemColorScheme::setOverride(std::optional<bool> dark)
{
    schemeState().override = dark;
}

void SystemColorScheme::watch(QObject* context, std::function<void()> changed)
{
    std::erase_if(schemeState().watchers, [](const Watcher& w) { return w.context.isNull(); });
    schemeState().watchers.push_back({ context, std::move(changed) });
}

void SystemColorScheme::portalSettingChanged(const QString& settingsNamespace, const QString& key, uint value)
{
    if (settingsNamespace != appearance || key != colorScheme)
        return;
    // Stays empty for a value other than 1 or 2, which clears an earlier portal answer and brings
    // the start-up one back.
    std::optional<bool> dark;
    if (value == prefersDark)
        dark = true;
    else if (value == prefersLight)
        dark = false;
    // Has to be taken before the new value is stored. While an override is set, both answers are
    // the same and nobody is told.
    const bool before = isDark();
    schemeState().portalDark = dark;
    if (isDark() == before)
        return;
    // Iterates over a copy because a callback may call watch(), which changes the stored vector.
    // The copied QPointers still turn null if one callback destroys a later watcher's context.
    const std::vector<Watcher> watchers = schemeState().watchers;
    for (const Watcher& watcher : watchers) {
        if (watcher.context && watcher.changed)
            watcher.changed();
    }
}

#include "moc_system_color_scheme.cpp"
