#pragma once

#include "kit/dialogs/navigator.h"

#include <QWidget>
#include <map>

class ConnectionCheck;
class ConnectivityClient;

// The root of the application window, alive for the whole run: the toast host, the one
// ConnectionCheck handed to every screen below it, the theme (re-applied whenever the mode changes)
// and the navigator whose first page is the splash.
class RootApplication : public QWidget {
    Q_OBJECT
public:
    explicit RootApplication(ConnectivityClient& connectivity, QWidget* parent = nullptr);
    ~RootApplication() override;

    Navigator* navigator() const { return navigator_; }
    ConnectionCheck* connectionCheck() const { return connectionCheck_; }

    // The named routes of the patrol module; the only named routes of the root. Set before the root is made.
    static void setAppRoutes(std::map<QString, Navigator::RouteBuilder> routes);

private:
    void applyTheme();

    Navigator* navigator_;
    ConnectionCheck* connectionCheck_;
};

// Builds the root of the application with the system's connectivity service.
QWidget* createRootApplication();
