#pragma once

#include <QWidget>

class QTimer;

// The busy layer of a screen: covers its parent entirely (following its size), dims it with black at
// 50 % opacity, spins a circular indicator in the centre and swallows mouse and key input. Hidden, it
// takes no space and no input.
//
//   LoadingOverlay::setBusy(this, true);   // creates the screen's overlay on first use
//   LoadingOverlay::setBusy(this, false);
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* parent);

    void setBusy(bool busy);
    bool isBusy() const { return isVisible(); }
    // A text under the spinner, both on a card; empty shows the spinner alone.
    void setMessage(const QString& message);
    QString message() const { return message_; }
    // Where the spinner is drawn, its pen included: all that a step of its turn repaints.
    QRect spinnerArea() const;

    // The overlay belonging to `screen` (made when missing), set to `busy`.
    static LoadingOverlay* setBusy(QWidget* screen, bool busy);
    // The overlay of `screen`, or nullptr when it never had one.
    static LoadingOverlay* find(const QWidget* screen);
    // Whether a busy overlay shows on `area` or on anything inside it. The officer cannot leave such a
    // page (`Navigator::goBack`) nor dismiss such a dialog until its work has ended: work that ended
    // on a screen already left would have nowhere to land and no one to tell.
    static bool isBusyWithin(const QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab must not carry the focus to the shielded content.
    bool focusNextPrevChild(bool) override { return false; }

private:
    static constexpr int spinnerSize = 40;
    static constexpr int spinnerPenWidth = 4;

    struct Placement {
        QRectF arc;
        // The card under the spinner and its text, only with a message.
        QRectF card;
        QRect textBox;
    };
    Placement placement() const;

    QTimer* timer_;
    QString message_;
    int angle_ = 0;
};
