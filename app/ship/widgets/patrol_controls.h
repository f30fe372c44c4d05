#pragma once

#include "kit/look/font_const_style.h"
#include "kit/widgets/common_widget_app_bar.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

class QHBoxLayout;
#include <QLabel>
class QPainter;
class QStackedLayout;
class QVBoxLayout;

namespace ship {

// The title bar of the patrol screens, the program's own bar: a back arrow (closes the screen with the
// result true, once what setBeforeClose names has ended), the title at the start and optional actions at
// the right.
class CustomAppBar : public CommonWidgetAppBar {
    Q_OBJECT
public:
    explicit CustomAppBar(const QString& title, QWidget* parent = nullptr);
    // What the back arrow does before the screen closes (the run screen ends its scanning first).
    void setBeforeClose(std::function<void(std::function<void()> close)> beforeClose);

private:
    std::function<void(std::function<void()>)> beforeClose_;
};

// The brand-blue button of the patrol screens: corner radius 10, centred text, 52 high unless told
// (the theme's least button height does not apply).
class CustomButton : public QPushButton {
    Q_OBJECT
public:
    CustomButton(const QString& text, const TextStyle& style, int height = 52, QWidget* parent = nullptr);
    static constexpr int addVerticalSpace = 10;
};

// Paints the round check box into `circle` (22 points across): ticked, a green disc with a white tick;
// not ticked, an empty circle with its tick drawn faintly, so it reads as a box to tick, not as a dot.
// Both have the 2-point grey border.
void paintRoundCheck(QPainter& painter, const QRectF& circle, bool on);

struct Utils {
    // A single-line outlined field with a hint, focused when shown, sentences capitalised.
    static QLineEdit* showEditField(const QString& hint, const QString& text = {});
};

// "Export to Excel", brand blue, height 45.
struct PatrolRowButton {
    static CustomButton* rowButton(int width = -1);
};

// Page pieces: the page background, the width bound and a scrolling column.
struct PatrolPage {
    // Gives the column under the app bar; the page lies on the theme's page background.
    static QVBoxLayout* build(QWidget* page, CustomAppBar* appBar);
    static QLabel* label(const QString& text, const TextStyle& style);
    // Fills the rest of the column with a stack of pages whose first is a busy bar across the page;
    // the screen adds its content page and turns to it once loaded.
    static QStackedLayout* loadingPages(QVBoxLayout* column);
};

} // namespace ship
