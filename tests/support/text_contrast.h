#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

// A text or a field edge of a grabbed screen that does not stand out from what is behind it.
struct ContrastFault {
    QString path; // the widget's object path from the grabbed window
    QString text; // what it shows ("outline" for a field's edge)
    QColor fore;
    QColor back;
    double ratio;
    double needed;
};

// Reads every text the visible, enabled widgets of `root` draw in `image` (its grab): labels, buttons,
// field texts and the hints of empty fields, drop-downs, the rows, cells and headings of item views, and
// what widgets paint themselves (PaintedContent). The text colour is the glyph pixel farthest from the
// most common colour of the text's rectangle, so anti-aliasing cannot fail a text; on a gradient it is
// read against the point of the gradient nearest to it. Body text needs 4.5:1, large text (24 px, or
// 18.66 px bold) 3:1. A filled button's caption is read again under the pointer and pressed. Icons (small
// pictures, icon buttons, painted marks), the boxes and rings of checks and a field's edge (its line or
// its fill) need 3:1 against the surface around them. Widgets under a dialog's barrier or an overlay and
// disabled controls are not read.
std::vector<ContrastFault> contrastFaults(QWidget* root, const QImage& image);

// The contrast of what is drawn in `area` of `image` (its pixels), as its pixels alone give it: the
// pixel farthest from the most common colour against that colour, without the allowance the walk above
// makes for thin glyphs that never reach their colour. Nothing when the area is too small to hold a glyph.
std::optional<ContrastFault> pixelContrast(const QImage& image, const QRect& area);

// Fails the running test once per fault, naming the grab, the widget path, the text, both colours and
// the ratio.
void expectReadable(QWidget* root, const QImage& image, const QString& grabName);
