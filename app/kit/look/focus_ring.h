#pragma once

#include <QObject>

class QWidget;

// Whether a control shows the ring of the keyboard focus. It does when the focus came by the keyboard
// (Tab, Backtab, a shortcut), or was moved by the program while the last input was a key; a click or a
// tap that focuses a control shows none. The theme's sheet draws the ring of buttons and check boxes
// from the property `ringProperty`; controls that paint themselves ask `shown`.
class FocusRing : public QObject {
public:
    static constexpr const char* ringProperty = "focusRing";

    // Starts following the focus of the application; later calls do nothing.
    static void install();
    static bool shown(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    bool keyboardLast_ = false;
};
