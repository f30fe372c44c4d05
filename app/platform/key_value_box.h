#pragma once

#include "platform/preferences_store.h"

// The small key-value box beside the preferences (it holds only "theme_mode"): a JSON file of its own.
class KeyValueBox {
public:
    // Opens the box file in the application-support folder (once per process).
    static PreferencesStore& open();
    static void setInstance(std::shared_ptr<PreferencesStore> box);
};
