#pragma once

#include "platform/settings/preferences_store.h"

#include <memory>

// The small key-value box beside the preferences (it holds only "theme_mode"): a JSON file of its own.
// Tests register a box over a store of their own: ServiceLocator::put(std::make_shared<KeyValueBox>(store)).
class KeyValueBox {
public:
    explicit KeyValueBox(std::shared_ptr<PreferencesStore> store);
    PreferencesStore& store() const { return *store_; }

    // The registered box's store; by default the box file in the application-support folder.
    static PreferencesStore& open();

private:
    std::shared_ptr<PreferencesStore> store_;
};
