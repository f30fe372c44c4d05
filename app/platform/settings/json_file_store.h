#pragma once

#include "platform/settings/preferences_store.h"

#include <mutex>
#include <nlohmann/json.hpp>

// A preferences store kept as one JSON object; with a path it is loaded once and rewritten
// atomically on every change, without one it lives in memory only. JSON keeps the kinds apart:
// a flag stays a flag and a list a list (an INI file would turn all three into text).
// A damaged file is set aside as "<name>.damaged" and the store starts empty.
class JsonFileStore final : public PreferencesStore {
public:
    explicit JsonFileStore(std::string path = {});

    std::optional<std::string> getString(const std::string& key) const override;
    std::optional<bool> getBool(const std::string& key) const override;
    std::optional<std::vector<std::string>> getStringList(const std::string& key) const override;
    bool containsKey(const std::string& key) const override;

    void setString(const std::string& key, const std::string& value) override;
    void setBool(const std::string& key, bool value) override;
    void setStringList(const std::string& key, const std::vector<std::string>& value) override;
    void remove(const std::string& key) override;
    void clear() override;

private:
    void set(const std::string& key, nlohmann::json value);
    void save() const;

    std::string path_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
};
