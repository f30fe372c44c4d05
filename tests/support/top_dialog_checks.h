#pragma once

#include <QVariant>

class QWidget;

// What a screen test does with an open dialog beyond finding it (top_dialog.h): answer it as the officer
// would, and read how it shows and behaves. Each fails the test it is handed a widget that is no dialog
// in. Defined in the kit's test support (test_support_kit), which only the test programs of the kit and
// the layers above it link.

// Ends `dialog` (an open dialog) with `value`, as one of its buttons would; it then closes and deletes
// itself.
void finishDialog(QWidget* dialog, const QVariant& value = {});

// What an open dialog shows around its card and how it behaves: its dimmed barrier over the window,
// whether Escape and a tap beside the card close it, whether it stands aside beneath a form it opened.
QWidget* dialogBarrier(QWidget* dialog);
bool isDismissibleDialog(QWidget* dialog);
bool isSteppedAsideDialog(QWidget* dialog);
