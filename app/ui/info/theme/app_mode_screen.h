#pragma once

#include <QWidget>

class QLabel;
class ThemeOptionCard;

// The theme chooser opened from the drawer: light, dark or following the system. Taps change the mode
// at once; the page redraws whenever the mode changes.
class AppModeScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppModeScreen(QWidget* parent = nullptr);

    bool isDark() const { return isDark_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QWidget* body_;
    QLabel* heading_;
    ThemeOptionCard* light_;
    ThemeOptionCard* dark_;
    ThemeOptionCard* system_;
    bool isDark_ = false;
};
