#pragma once

#include "kit/look/painted_content.h"

#include <QWidget>
#include <functional>

// One choice of the theme chooser: icon, title and a trailing mark, in a rounded card that reacts to
// a tap as a whole.
class ThemeOptionCard : public QWidget, public PaintedContent {
    Q_OBJECT
public:
    enum class Icon { sun, moon, settings };

    ThemeOptionCard(const QString& title, Icon icon, bool isSelected, std::function<void()> onTap, bool isDark,
        QWidget* parent = nullptr);

    void setState(bool isSelected, bool isDark);
    bool isSelected() const { return isSelected_; }
    QSize sizeHint() const override { return { 360, 68 }; }
    std::vector<Text> paintedTexts() const override;
    std::vector<QRect> paintedMarks() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintIcon(QPainter& painter, const QRectF& box, const QColor& color) const;
    QRectF cardBox() const;
    QRectF iconBox() const;
    QRectF textBox() const;
    QPointF markCenter() const;
    QFont titleFont() const;

    QString title_;
    Icon icon_;
    bool isSelected_;
    std::function<void()> onTap_;
    bool isDark_;
};
