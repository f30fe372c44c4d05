#pragma once

#include "common/look/font_const_style.h"

#include <QColor>

class QWidget;

namespace ship {

// The patrol module's named colours and text styles.
struct AppColors {
    static QColor whiteColor() { return Qt::white; }
    static QColor brandBlue() { return QColor(0xFF0077B6); }
    static QColor checkedGreen() { return QColor(0xFF2E7D32); }
    // The border of the round check box, ticked or not.
    static QColor checkBorder() { return QColor(0xFF9E9E9E); }
    static QColor selectedCardBackground(const QWidget* context);
    static QColor deleteRed() { return QColor(0xFFD32F2F); }
    // Secondary texts of cards (names, tags).
    static QColor mutedText(const QWidget* context);
    static QColor cardBackground(const QWidget* context);
    static QColor pageBackground(const QWidget* context);
    static QColor text(const QWidget* context);
};

struct ButtonTxtStyle {
    static TextStyle buttonTextStyle() { return { FontConstStyle::poppins(20, 500), Qt::white }; }
};

struct ViewScreenStyle {
    static TextStyle viewSStyle() { return { FontConstStyle::poppins(15, 500), Qt::white }; }
};

struct AddCheckPoint {
    static TextStyle checkTextStyle() { return { FontConstStyle::poppins(14, 500), Qt::white }; }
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
