#pragma once

#include <QWidget>

// A page drawn on the vertical gradient of the look (ColorRole::gradientTop to gradientBottom); a theme
// change repaints it.
class GradientPage : public QWidget {
    Q_OBJECT
public:
    explicit GradientPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
