#pragma once

#include "host/window_geometry.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <memory>

class QEvent;
class QWidget;
class WindowProcedure;

// The host's one top-level window: created hidden at the size the monitor's DPI calls for, the content
// child kept filling it, the title bar following the desktop's theme, and the message loop ended when
// the window is destroyed.
class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // True when the window exists and OnCreated agreed. Origin and size are logical (96 DPI) values.
    bool CreateNativeWindow(const QString& title, const Point& origin, const Size& size);
    void CloseNativeWindow();
    void SetEndLoopOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }
    // True when the window was visible before.
    bool ShowNormal();
    QRect ClientRect() const;
    void EmbedChild(QWidget* content);
    QWidget* GetHandle() const { return window_; }

    static void ApplySystemTheme(QWidget* window);

protected:
    friend class WindowProcedure;

    // True when the event is consumed and Qt's own handling must not see it.
    virtual bool HandleMessage(QWidget* window, QEvent* event);
    virtual bool OnCreated() { return true; }
    virtual void OnDestroyed() { }

private:
    void HandleDestroy();

    bool quitOnClose_ = false;
    QWidget* window_ = nullptr;
    QPointer<QWidget> child_;
    std::unique_ptr<WindowProcedure> procedure_;
};
