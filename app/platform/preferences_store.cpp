/*
 * Holds the process's one preferences store, by default a JSON file in the application support
 * folder that is set up on first use. The mutex covers creating and replacing the store, not the
 * use of the returned reference.
 */
#include "platform/preferences_store.h"
#include "platform/json_file_store.h"
#include "platform/standard_folders.h"

#include <QDir>
#include <mutex>

namespace {

std::mutex storeMutex;
std::shared_ptr<PreferencesStore>& current()
{
    static std::shared_ptr<PreferencesStore> store;
    return store;
}

} // namespace

PreferencesStore& PreferencesStore::instance()
{
    std::lock_guard lock(storeMutex);
    if (!current()) {
        const QString folder = QString::fromStdString(StandardFolders::instance().applicationSupport());
        current() = std::make_shared<JsonFileStore>(QDir(folder).filePath("preferences.json").toStdString());
    }
    return *current();
}

void PreferencesStore::setInstance(std::shared_ptr<PreferencesStore> store)
{
    std::lock_guard lock(storeMutex);
    current() = std::move(store);
}
