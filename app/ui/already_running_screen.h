#pragma once

#include "platform/core/lifetime.h"

#include <QWidget>

// Shown instead of the application when another copy already runs on this home folder: one question
// says so, and its only answer closes this window.
class AlreadyRunningScreen : public QWidget {
    Q_OBJECT
public:
    explicit AlreadyRunningScreen(const QString& lockFile, QWidget* parent = nullptr);

private:
    // Last: what is bound to it stops before anything else goes.
    Lifetime life_;
};
