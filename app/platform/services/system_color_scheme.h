#pragma once

#include <QObject>
#include <functional>
#include <optional>

// Whether the desktop asks for a dark look. The desktop portal's appearance setting
// ("org.freedesktop.appearance" "color-scheme" over the session D-Bus) answers first and is followed
// while the program runs; without a portal the platform's palette at start (taken before the
// application sets its own) and the GTK theme name decide. Tests set the answer.
class SystemColorScheme {
public:
    static bool isDark();
    // Must run before the application changes its palette; also starts following the portal.
    static void captureStartupPalette();
    static void setOverride(std::optional<bool> dark);
    // Runs `changed` on the UI thread, while `context` lives, each time the desktop's scheme changes.
    static void watch(QObject* context, std::function<void()> changed);
    // A portal setting arrived: "color-scheme" 1 prefers dark, 2 prefers light, 0 has no preference
    // (the start-up answer holds then). Other settings are ignored.
    static void portalSettingChanged(const QString& settingsNamespace, const QString& key, uint value);
};

// Receives the portal's SettingChanged signal (a D-Bus slot needs a QObject of its own).
class DesktopPortalListener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

public slots:
    void settingChanged(const QString& settingsNamespace, const QString& key, const class QDBusVariant& value);
};
