#pragma once

#include <QWidget>

// Stands in for a screen whose module is not part of the build yet: its name in the middle of the page.
class SplashPlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashPlaceholderScreen(const QString& title, QWidget* parent = nullptr);
};
