#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// A two-state switch: a rounded track with a knob that slides across (220 ms) when it is flipped.
// Space or a click flips it; the keyboard focus shows as a ring around the track.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int slideMs = 220;

    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the knob is: 0 at the off end, 1 at the on end (between while it slides).
    qreal knobPosition() const { return position_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QVariantAnimation* slide_;
    qreal position_ = 0;
};
