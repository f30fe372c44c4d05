#pragma once

#include <memory>
#include <type_traits>
#include <utility>

class QObject;
template <typename T> class QFuture;

// What an object's continuations are bound to, so that they run only while the object lives. It is the
// object's last member: it ends before any other member goes and before the bases' destructors run. A
// destructor whose own steps could end a future calls end() first.
//
//   store.readRows()
//       .then(life_.context(), life_([this](Rows rows) { show(rows); }))
//       .onFailed(life_.context(), life_([this](const std::exception& e) { tell(e); }));
//
// Qt's `.then(this, ...)` does not give that. Its guard is the object's QPointer, cleared only in ~QObject,
// after the derived destructors and ~QWidget have run. ~QWidget throws away what was posted to the widget:
// a link whose future ended on a worker is dropped there, which cancels the link after it, and that one runs
// at once on the half-destroyed object. A future that ends on a worker also posts to the object while the
// window's thread may be deleting it. Here every link is posted to one object that is never deleted, and it
// runs only while the lifetime lasts. After that a link does nothing: one that gives a future gives a
// cancelled one, so what waits on it is not run; one that gives a value gives what its `whenEnded` gives.
// A link that must answer someone else all the same (a promise of its own) says so in `whenEnded` too.
class Lifetime {
public:
    Lifetime();
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void end() { token_.reset(); }
    bool ended() const { return !token_; }

    // What the links are posted to: made on first use, on the application's thread, and never deleted, as a
    // worker may post to it until the program ends.
    static QObject* context();

    // `function` with the same parameters (so an error handler still picks the exceptions it takes), run
    // only while this lifetime lasts; after it `whenEnded()` runs in its place.
    template <class Function> auto operator()(Function function) const;
    template <class Function, class WhenEnded> auto operator()(Function function, WhenEnded whenEnded) const;

private:
    std::shared_ptr<const int> token_;
};

namespace lifetime_detail {

template <class T> struct IsFuture : std::false_type {
};
template <class T> struct IsFuture<QFuture<T>> : std::true_type {
};

// A link without a `whenEnded` of its own.
struct Nothing {
    template <class Result> Result give() const
    {
        static_assert(std::is_void_v<Result> || IsFuture<Result>::value,
            "a link that gives a value says what it gives once its lifetime has ended");
        // A default QFuture is finished and cancelled.
        if constexpr (!std::is_void_v<Result>)
            return Result();
    }
};

template <class WhenEnded> struct Otherwise {
    WhenEnded whenEnded;
    template <class Result> Result give() const { return whenEnded(); }
};

template <class Function, class Ended, class Call> struct Bound;

template <class Function, class Ended, class Class, class Result, class... Arguments>
struct Bound<Function, Ended, Result (Class::*)(Arguments...) const> {
    std::weak_ptr<const int> alive;
    Function function;
    Ended ended;
    Result operator()(Arguments... arguments) const
    {
        if (alive.expired())
            return ended.template give<Result>();
        return function(std::forward<Arguments>(arguments)...);
    }
};

// A mutable lambda.
template <class Function, class Ended, class Class, class Result, class... Arguments>
struct Bound<Function, Ended, Result (Class::*)(Arguments...)> {
    std::weak_ptr<const int> alive;
    Function function;
    Ended ended;
    Result operator()(Arguments... arguments)
    {
        if (alive.expired())
            return ended.template give<Result>();
        return function(std::forward<Arguments>(arguments)...);
    }
};

} // namespace lifetime_detail

template <class Function> auto Lifetime::operator()(Function function) const
{
    using Call = decltype(&Function::operator());
    return lifetime_detail::Bound<Function, lifetime_detail::Nothing, Call> { token_, std::move(function), {} };
}

template <class Function, class WhenEnded> auto Lifetime::operator()(Function function, WhenEnded whenEnded) const
{
    using Call = decltype(&Function::operator());
    using Ended = lifetime_detail::Otherwise<WhenEnded>;
    return lifetime_detail::Bound<Function, Ended, Call> { token_, std::move(function),
        Ended { std::move(whenEnded) } };
}
