/*
 * Sets the application's window icon once while the class is registered and clears it on
 * unregistering, after which the class can be registered again.
 */
#include "host/window_class_registry.h"
#include "host/app_icon.h"

#include <QApplication>
#include <QIcon>

WindowClassRegistry& WindowClassRegistry::instance()
{
    static WindowClassRegistry registry;
    return registry;
}

void WindowClassRegistry::registerWindowClass()
{
    if (registered_)
        return;
    QApplication::setWindowIcon(ProgramIcon());
    registered_ = true;
}

void WindowClassRegistry::unregisterWindowClass()
{
    if (!registered_)
        return;
    // A null icon takes the program's icon away again.
    QApplication::setWindowIcon(QIcon());
    registered_ = false;
}
