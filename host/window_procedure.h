#pragma once

#include <QObject>

class Win32Window;

// The host window's procedure: every event of the top-level window goes to its Win32Window first.
class WindowProcedure final : public QObject {
public:
    explicit WindowProcedure(Win32Window* owner)
        : owner_(owner)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Win32Window* owner_;
};
