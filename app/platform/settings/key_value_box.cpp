/*
 * Hands out the store of the registered KeyValueBox, with a JsonFileStore on box.json as the
 * default; the reference stays valid only while something still owns that store.
 */
#include "platform/settings/key_value_box.h"
#include "platform/settings/json_file_store.h"
#include "platform_base/service_locator.h"
#include "platform_base/standard_folders.h"

#include <QDir>

KeyValueBox::KeyValueBox(std::shared_ptr<PreferencesStore> store)
    : store_(std::move(store))
{
}

PreferencesStore& KeyValueBox::open()
{
    return ServiceLocator::findOr<KeyValueBox>([] {
        const QString folder = QString::fromStdString(StandardFolders::instance().applicationSupport());
        return std::make_shared<KeyValueBox>(
            std::make_shared<JsonFileStore>(QDir(folder).filePath("box.json").toStdString()));
    }).store();
}
