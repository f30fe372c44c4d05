/*
 * Gives callers the registered preferences store, with a JsonFileStore on preferences.json in the
 * application-support folder as the default, so they depend only on the interface.
 */
#include "platform/settings/preferences_store.h"
#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QDir>

PreferencesStore& PreferencesStore::instance()
{
    return ServiceLocator::findOr<PreferencesStore>([] {
        const QString folder = QString::fromStdString(StandardFolders::instance().applicationSupport());
        return std::make_shared<JsonFileStore>(QDir(folder).filePath("preferences.json").toStdString());
    });
}
