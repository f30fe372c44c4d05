#pragma once

#include <QWidget>

// Shown instead of the application when start-up fails, so the user sees why rather than a blank window.
class RootApplicationErrorScreen : public QWidget {
    Q_OBJECT
public:
    // What failed: the account service (the backend settings may be wrong), the data folder, or the
    // embedded service's account file.
    enum class Cause { accountService, dataFolder, accountFile };

    explicit RootApplicationErrorScreen(
        const QString& reason, Cause cause = Cause::accountService, QWidget* parent = nullptr);
};
