#pragma once

#include "platform/settings/preferences_store.h"

#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// A preferences store kept as one JSON object; with a path it is loaded once and rewritten
// atomically on every change, without one it lives in memory only. JSON keeps the kinds apart:
// a flag stays a flag and a list a list (an INI file would turn all three into text). The file is the
// user's alone (0600); one the user made read-only is read and never rewritten: each change that cannot
// be saved is told (UserNotice) and the store reports it (changesSaved) until a save goes through, which
// says that the earlier changes are saved now too. What a write cut short left beside the file is removed
// when the store opens.
// A damaged file is set aside as "<name>.damaged" and the store starts empty. A path that leads to no
// settings of the user's own (another user's file, a device, links in a circle, a damaged file behind a
// link) is refused: nothing is read or written, the link stays, and each change says why it is not saved.
class JsonFileStore final : public PreferencesStore {
public:
    explicit JsonFileStore(std::string path = {});
    ~JsonFileStore() override;

    std::optional<std::string> getString(PreferenceKey key) const override;
    std::optional<bool> getBool(PreferenceKey key) const override;
    std::optional<std::vector<std::string>> getStringList(PreferenceKey key) const override;
    bool containsKey(PreferenceKey key) const override;

    void setString(PreferenceKey key, const std::string& value) override;
    void setBool(PreferenceKey key, bool value) override;
    void setStringList(PreferenceKey key, const std::vector<std::string>& value) override;
    void remove(PreferenceKey key) override;
    void clear() override;
    bool changesSaved() const override;
    std::optional<std::string> whyChangesCannotBeSaved() const override;

private:
    void set(PreferenceKey key, nlohmann::json value);
    // Writes the values unless nothing changed and the file already holds them.
    void save(bool changed);

    std::string path_;
    mutable std::mutex mutex_;
    // Held apart so that the store's users need not parse the whole JSON library.
    std::unique_ptr<nlohmann::json> values_;
    bool unsaved_ = false; // the last save failed: the file holds older values than these
    std::optional<std::string> refusal_; // why the file is not used in this run
};
