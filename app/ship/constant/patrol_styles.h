#pragma once

#include "kit/look/font_const_style.h"

class QWidget;

namespace ship {

// The patrol module's text styles. Their colours, like every other colour of the module, are the theme's
// roles (ColorConst): the patrol* roles and the brand blue with its text colour.
struct ButtonTxtStyle {
    static TextStyle buttonTextStyle();
};

struct ViewScreenStyle {
    static TextStyle viewSStyle();
};

struct AddCheckPoint {
    static TextStyle checkTextStyle();
};

// Texts of the patrol screens by role.
struct PatrolText {
    static TextStyle cardTitle(const QWidget* context);
    static TextStyle cardDetail(const QWidget* context);
    static TextStyle body(const QWidget* context);
    static TextStyle label(const QWidget* context);
    static TextStyle tagBox(const QWidget* context);
};

} // namespace ship
