#pragma once

#include <string>
#include <string_view>
#include <type_traits>

// The name a value is kept under in a preferences store. The keys are named constants of the headers in
// keys/, one for each capability, so a new key rebuilds only the code that uses its capability's keys, and
// a misspelt name does not build. Only those headers make a key (tests/layers checks it), so none is made on
// the spot from a text. The names are what earlier preference files hold, so none may change.
class PreferenceKey {
public:
    constexpr std::string_view name() const { return name_; }

    friend constexpr bool operator==(PreferenceKey, PreferenceKey) = default;

    // For the key headers in keys/ alone.
    static consteval PreferenceKey named(std::string_view name) { return PreferenceKey(name); }

private:
    explicit consteval PreferenceKey(std::string_view name)
        : name_(name)
    {
    }

    std::string_view name_;
};

// A loose text, whether a literal or built at run time, is never taken as a key.
static_assert(!std::is_convertible_v<const char*, PreferenceKey>);
static_assert(!std::is_convertible_v<std::string, PreferenceKey>);
static_assert(!std::is_constructible_v<PreferenceKey, std::string_view>);
