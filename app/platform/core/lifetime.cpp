/*
 * Every lifetime owns a token whose end disarms the links bound to it, and all lifetimes share one
 * object to post to.
 */
#include "platform/core/lifetime.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

Lifetime::Lifetime()
    : token_(std::make_shared<const int>(0))
{
}

Lifetime::~Lifetime() = default;

QObject* Lifetime::context()
{
    static QObject* const object = [] {
        auto* made = new QObject;
        // The first caller may be a worker, whose thread the object would otherwise belong to.
        if (QCoreApplication* application = QCoreApplication::instance();
            application && made->thread() != application->thread())
            made->moveToThread(application->thread());
        return made;
    }();
    return object;
}
