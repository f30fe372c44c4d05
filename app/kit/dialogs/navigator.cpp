/*
 * Keeps a stack of pages in a QStackedLayout and gives each page a future that ends when the page
 * leaves. Pages go in through insertOnTop() and come out through removeEntry(), or through the
 * destroyed handler when deleted from elsewhere; the public calls combine these and emit
 * currentChanged once the stack has settled. Named routes build a page first and then push it the
 * same way. Results travel from pop(), close() or replace() through the entry's promise to whoever
 * holds the page's future.
 */
#include "kit/dialogs/navigator.h"

#include "kit/dialogs/loading_overlay.h"

#include <QPromise>
#include <QStackedLayout>
#include <stdexcept>

namespace {

QPointer<Navigator>& rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}

constexpr const char* routeNameProperty = "vantrelRouteName";
constexpr const char* routeArgumentsProperty = "vantrelRouteArguments";

// The error is stored in the future and not thrown here: the caller meets it when asking for the
// result.
QFuture<QVariant> failedFuture(const QString& message)
{
    QPromise<QVariant> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(std::invalid_argument(message.toStdString())));
    promise.finish();
    return promise.future();
}

} // namespace

struct Navigator::Entry {
    QPointer<QWidget> page;
    QPromise<QVariant> promise;
    QMetaObject::Connection destroyedConnection;
};

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
    , layout_(new QStackedLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
}

Navigator::~Navigator()
{
    for (auto& entry : entries_) {
        // The pages are children, deleted by the base class after entries_ is gone, when the
        // handler would still try to use it.
        disconnect(entry->destroyedConnection);
        entry->promise.addResult(QVariant());
        entry->promise.finish();
    }
}

Navigator* Navigator::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w)))
            return navigator;
    }
    return root();
}

QWidget* Navigator::pageOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto* navigator = qobject_cast<Navigator*>(w->parentWidget());
        // A removed page stays a child until its deferred deletion, so being a child is not
        // enough: it must still be on the stack.
        if (navigator && navigator->pages().contains(w))
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

Navigator* Navigator::root()
{
    return rootNavigator();
}

void Navigator::setRoot(Navigator* navigator)
{
    rootNavigator() = navigator;
}

QFuture<QVariant> Navigator::insertOnTop(QWidget* page)
{
    auto entry = std::make_unique<Entry>();
    entry->page = page;
    entry->promise.start();
    QFuture<QVariant> future = entry->promise.future();
    // A page deleted by someone else leaves the stack as if popped without a value.
    entry->destroyedConnection = connect(page, &QObject::destroyed, this, [this](QObject* gone) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            // Qt clears QPointers before it emits destroyed, so the entry is normally recognised
            // by its null page.
            if (entries_[i]->page.isNull() || entries_[i]->page == gone) {
                auto removed = std::move(entries_[i]);
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                removed->promise.addResult(QVariant());
                removed->promise.finish();
                if (!entries_.empty())
                    layout_->setCurrentWidget(entries_.back()->page);
                emit currentChanged(current());
                return;
            }
        }
    });
    entries_.push_back(std::move(entry));
    layout_->addWidget(page);
    layout_->setCurrentWidget(page);
    page->setFocus();
    return future;
}

void Navigator::removeEntry(std::size_t index, const QVariant& result)
{
    // Taken off the stack before its promise finishes, so a continuation that runs at once sees
    // the stack without it.
    auto entry = std::move(entries_[index]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    disconnect(entry->destroyedConnection);
    if (entry->page) {
        layout_->removeWidget(entry->page);
        entry->page->hide();
        // Deferred, as the call may come from inside the page, such as from the click of one of
        // its buttons.
        entry->page->deleteLater();
    }
    entry->promise.addResult(result);
    entry->promise.finish();
}

QFuture<QVariant> Navigator::push(QWidget* page)
{
    QFuture<QVariant> future = insertOnTop(page);
    emit currentChanged(current());
    return future;
}

bool Navigator::pop(const QVariant& result)
{
    if (!canPop())
        return false;
    removeEntry(entries_.size() - 1, result);
    layout_->setCurrentWidget(entries_.back()->page);
    emit currentChanged(current());
    return true;
}

bool Navigator::closePage(const QWidget* page, const QVariant& result)
{
    QWidget* onStack = pageOf(page);
    if (!onStack)
        return false;
    return qobject_cast<Navigator*>(onStack->parentWidget())->close(onStack, result);
}

bool Navigator::close(const QWidget* page, const QVariant& result)
{
    if (!canPop())
        return false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->page != page)
            continue;
        removeEntry(i, result);
        layout_->setCurrentWidget(entries_.back()->page);
        // Sent even when the top stays the same, as when A is closed in [A, B]: a ModalDialog
        // opened from A closes on this signal once pages() lacks A.
        emit currentChanged(current());
        return true;
    }
    return false;
}

bool Navigator::goBack(const QVariant& result)
{
    // pop() and close() do not check this, so code can still take a busy page away.
    if (LoadingOverlay::isBusyWithin(current()))
        return false;
    return pop(result);
}

QFuture<QVariant> Navigator::replace(QWidget* page, const QVariant& result)
{
    // The new page goes in first, so the old top is second from the end: [A, B] becomes [A, B, C],
    // and removing index 1 leaves [A, C].
    QFuture<QVariant> future = insertOnTop(page);
    if (entries_.size() > 1)
        removeEntry(entries_.size() - 2, result);
    emit currentChanged(current());
    return future;
}

QFuture<QVariant> Navigator::replaceAll(QWidget* page)
{
    QFuture<QVariant> future = insertOnTop(page);
    // Removes from the top down, so the old pages' futures end in that order, without values.
    while (entries_.size() > 1)
        removeEntry(entries_.size() - 2, QVariant());
    emit currentChanged(current());
    return future;
}

void Navigator::setRoutes(std::map<QString, RouteBuilder> routes)
{
    routes_ = std::move(routes);
}

QStringList Navigator::routeNames() const
{
    QStringList names;
    for (const auto& [name, builder] : routes_)
        names << name;
    return names;
}

QWidget* Navigator::buildNamed(const QString& name, const QVariant& arguments)
{
    auto it = routes_.find(name);
    if (it == routes_.end() || !it->second)
        return nullptr;
    QWidget* page = it->second(arguments);
    if (page) {
        page->setProperty(routeNameProperty, name);
        page->setProperty(routeArgumentsProperty, arguments);
    }
    return page;
}

QFuture<QVariant> Navigator::pushNamed(const QString& name, const QVariant& arguments)
{
    // An unknown name, an empty builder and a builder that returns null all end in the same failed
    // future.
    QWidget* page = buildNamed(name, arguments);
    if (!page)
        return failedFuture(QStringLiteral("no route named %1").arg(name));
    return push(page);
}

QString Navigator::routeName(const QWidget* page)
{
    return page ? page->property(routeNameProperty).toString() : QString();
}

QVariant Navigator::routeArguments(const QWidget* page)
{
    return page ? page->property(routeArgumentsProperty) : QVariant();
}

QWidget* Navigator::current() const
{
    return entries_.empty() ? nullptr : entries_.back()->page.data();
}

QList<QWidget*> Navigator::pages() const
{
    // From bottom to top; a page being destroyed can stand as nullptr until the destroyed handler
    // removes its entry.
    QList<QWidget*> list;
    for (const auto& entry : entries_)
        list << entry->page.data();
    return list;
}

#include "moc_navigator.cpp"
