#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Text, flag and text-list values by key, kept across restarts. Reads and writes are cheap and
// synchronous: the whole store is small and held in memory, and every change is written through.
class PreferencesStore {
public:
    using ServiceKey = PreferencesStore;

    virtual ~PreferencesStore() = default;

    virtual std::optional<std::string> getString(const std::string& key) const = 0;
    virtual std::optional<bool> getBool(const std::string& key) const = 0;
    virtual std::optional<std::vector<std::string>> getStringList(const std::string& key) const = 0;
    virtual bool containsKey(const std::string& key) const = 0;

    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setStringList(const std::string& key, const std::vector<std::string>& value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void clear() = 0;

    // The process-wide store; by default a file in the application-support folder.
    static PreferencesStore& instance();
};
