#pragma once

#include <QWidget>

// Shown instead of the application when start-up fails, so the user sees why rather than a blank window.
class RootApplicationErrorScreen : public QWidget {
    Q_OBJECT
public:
    // What failed: the account service (the backend settings may be wrong) or the data folder.
    enum class Cause { accountService, dataFolder };

    explicit RootApplicationErrorScreen(
        const QString& reason, Cause cause = Cause::accountService, QWidget* parent = nullptr);
};
