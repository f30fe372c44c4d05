#pragma once

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QStackedLayout;

// The stack of screens in the root window. Only the top page is shown. Pages are plain widgets; the
// navigator owns them from the moment they are pushed and deletes them (later) when they leave the stack.
//
//   Navigator::of(this)->push(new ProfileScreen).then(life_.context(), life_([](QVariant result) { ... }));
//   Navigator::closePage(this, true);               // the page closes itself; its pusher's future gets true
//   Navigator::of(this)->replaceAll(new LoginScreen);
//   Navigator::of(this)->pushNamed("/checkpoints", QVariant::fromValue(args));
//
// Every push gives a future of the value the page is closed with (an invalid QVariant when it is closed
// without one or removed by replace/replaceAll). Continue through the screen's Lifetime
// (platform/core/lifetime.h) so nothing runs for a screen that is gone. A page closes itself through
// closePage; the officer's way back is goBack.
class Navigator : public QWidget {
    Q_OBJECT
public:
    using RouteBuilder = std::function<QWidget*(const QVariant& arguments)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator holding `widget` (a page, anything inside one, or a dialog parented to one);
    // falls back to the application's root navigator; nullptr when there is none.
    static Navigator* of(const QWidget* widget);
    // The page on a navigator's stack that holds `widget` (the page itself or anything inside it);
    // nullptr when `widget` is on no stack.
    static QWidget* pageOf(const QWidget* widget);
    static Navigator* root();
    static void setRoot(Navigator* navigator);

    QFuture<QVariant> push(QWidget* page);
    // Pops the top page unless it is the only one; false when nothing was popped. It closes whatever is
    // on top, so screens close themselves through closePage instead.
    bool pop(const QVariant& result = {});
    // A page closes itself with `result` for its pusher (`page` is the page or anything inside it). It
    // leaves its stack wherever it lies, and the pages above it stay. A page that has already left (its
    // work ended after the officer went back) or is the only one closes nothing: false then.
    static bool closePage(const QWidget* page, const QVariant& result = {});
    bool canPop() const { return entries_.size() > 1; }
    // The officer's way back (the app bar's arrow, a back button): pops the top page with `result`,
    // unless its busy overlay shows (`LoadingOverlay::isBusyWithin`), so work the officer started ends
    // and is told on the page that started it. False when nothing was popped.
    bool goBack(const QVariant& result = {});
    // The new page takes the place of the top one, whose future completes with `result`.
    QFuture<QVariant> replace(QWidget* page, const QVariant& result = {});
    // The new page becomes the only one on the stack.
    QFuture<QVariant> replaceAll(QWidget* page);

    // Named routes build their page from an arguments object. An unknown name fails the future
    // with std::invalid_argument and leaves the stack unchanged.
    void setRoutes(std::map<QString, RouteBuilder> routes);
    QStringList routeNames() const;
    QFuture<QVariant> pushNamed(const QString& name, const QVariant& arguments = {});
    // The route name and arguments a page was built with (empty for pages pushed directly).
    static QString routeName(const QWidget* page);
    static QVariant routeArguments(const QWidget* page);

    QWidget* current() const;
    QList<QWidget*> pages() const;
    int depth() const { return static_cast<int>(entries_.size()); }

signals:
    // After every change of the stack, with the page now on top (nullptr when empty).
    void currentChanged(QWidget* page);

private:
    struct Entry;
    QFuture<QVariant> insertOnTop(QWidget* page);
    void removeEntry(std::size_t index, const QVariant& result);
    bool close(const QWidget* page, const QVariant& result);
    QWidget* buildNamed(const QString& name, const QVariant& arguments);

    QStackedLayout* layout_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<QString, RouteBuilder> routes_;
};
