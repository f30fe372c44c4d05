#pragma once

#include <QWidget>

// Shown instead of the application when start-up fails, so the user sees why rather than a blank window.
class RootApplicationErrorScreen : public QWidget {
    Q_OBJECT
public:
    explicit RootApplicationErrorScreen(const QString& reason, QWidget* parent = nullptr);
};
