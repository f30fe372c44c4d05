#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

// The blue bar on top of a page: an optional back arrow (the navigator's way back, held while the page is
// busy) and the title, centred or at the start.
class CommonWidgetAppBar : public QWidget {
    Q_OBJECT
public:
    CommonWidgetAppBar(const QString& title, bool centerTitle, QWidget* parent = nullptr);

    // A control at the bar's end (an icon button in white).
    void addAction(QWidget* action);
    // What the back arrow does instead of closing the page.
    void setBackAction(std::function<void()> action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* title_;
    QToolButton* back_;
    std::function<void()> backAction_;
};
