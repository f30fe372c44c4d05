/*
 * Holds one process-wide store behind a mutex and creates the JSON file store on the first open,
 * unless another was set before.
 */
#include "platform/key_value_box.h"
#include "platform/json_file_store.h"
#include "platform/standard_folders.h"

#include <QDir>
#include <mutex>

namespace {

std::mutex boxMutex;
std::shared_ptr<PreferencesStore>& current()
{
    static std::shared_ptr<PreferencesStore> box;
    return box;
}

} // namespace

PreferencesStore& KeyValueBox::open()
{
    std::lock_guard lock(boxMutex);
    if (!current()) {
        const QString folder = QString::fromStdString(StandardFolders::instance().applicationSupport());
        current() = std::make_shared<JsonFileStore>(QDir(folder).filePath("box.json").toStdString());
    }
    return *current();
}

// A reference from an earlier open() stays valid only while someone else owns that store.
void KeyValueBox::setInstance(std::shared_ptr<PreferencesStore> box)
{
    std::lock_guard lock(boxMutex);
    current() = std::move(box);
}
