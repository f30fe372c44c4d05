#pragma once

#include "platform/settings/preference_key.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Text, flag and text-list values by key, kept across restarts. Reads and writes are cheap and
// synchronous: the whole store is small and held in memory, and every change is written through (a
// write that changes nothing leaves the file alone).
// Keys are the named ones of the headers in keys/, never loose texts.
class PreferencesStore {
public:
    using ServiceKey = PreferencesStore;

    virtual ~PreferencesStore() = default;

    virtual std::optional<std::string> getString(PreferenceKey key) const = 0;
    virtual std::optional<bool> getBool(PreferenceKey key) const = 0;
    virtual std::optional<std::vector<std::string>> getStringList(PreferenceKey key) const = 0;
    virtual bool containsKey(PreferenceKey key) const = 0;

    virtual void setString(PreferenceKey key, const std::string& value) = 0;
    virtual void setBool(PreferenceKey key, bool value) = 0;
    virtual void setStringList(PreferenceKey key, const std::vector<std::string>& value) = 0;
    virtual void remove(PreferenceKey key) = 0;
    virtual void clear() = 0;
    // False while a change is held in memory only: its write failed (the store told the user) and none
    // has gone through since. A flow that reports success checks it after its changes.
    virtual bool changesSaved() const = 0;
    // Why a change made now would not reach the file (a read-only file or folder), naming the file; nothing
    // when it would. A form that also writes a store asks first, so it keeps all of its data or none.
    virtual std::optional<std::string> whyChangesCannotBeSaved() const = 0;

    // The process-wide store; by default a file in the application-support folder.
    static PreferencesStore& instance();
};
