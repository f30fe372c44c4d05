#include "platform/settings/json_file_store.h"
#include "platform/core/user_notice.h"
#include "platform_base/owner_only.h"
#include "platform_base/whole_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <nlohmann/json.hpp>

JsonFileStore::JsonFileStore(std::string path)
    : path_(std::move(path))
    , values_(std::make_unique<nlohmann::json>(nlohmann::json::object()))
{
    if (path_.empty())
        return;
    // The settings hold the user's address: a file made with the ordinary mode is narrowed first, so the
    // damaged copy below keeps the narrow mode too.
    owner_only::narrowIfPresent(path_);
    QFile file(QString::fromStdString(path_));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    auto parsed = nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (parsed.is_object()) {
        *values_ = std::move(parsed);
        return;
    }
    qWarning() << "preferences file is damaged; starting empty:" << file.fileName();
    QFile::remove(file.fileName() + ".damaged");
    QFile::rename(file.fileName(), file.fileName() + ".damaged");
}

JsonFileStore::~JsonFileStore() = default;

std::optional<std::string> JsonFileStore::getString(PreferenceKey key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_->find(key.name());
    if (it == values_->end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

std::optional<bool> JsonFileStore::getBool(PreferenceKey key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_->find(key.name());
    if (it == values_->end() || !it->is_boolean())
        return std::nullopt;
    return it->get<bool>();
}

std::optional<std::vector<std::string>> JsonFileStore::getStringList(PreferenceKey key) const
{
    std::lock_guard lock(mutex_);
    auto it = values_->find(key.name());
    if (it == values_->end() || !it->is_array())
        return std::nullopt;
    std::vector<std::string> list;
    for (const auto& item : *it)
        if (item.is_string())
            list.push_back(item.get<std::string>());
    return list;
}

bool JsonFileStore::containsKey(PreferenceKey key) const
{
    std::lock_guard lock(mutex_);
    return values_->contains(key.name());
}

void JsonFileStore::setString(PreferenceKey key, const std::string& value)
{
    set(key, value);
}
void JsonFileStore::setBool(PreferenceKey key, bool value)
{
    set(key, value);
}
void JsonFileStore::setStringList(PreferenceKey key, const std::vector<std::string>& value)
{
    set(key, value);
}

void JsonFileStore::remove(PreferenceKey key)
{
    std::lock_guard lock(mutex_);
    values_->erase(key.name());
    save();
}

void JsonFileStore::clear()
{
    std::lock_guard lock(mutex_);
    *values_ = nlohmann::json::object();
    save();
}

void JsonFileStore::set(PreferenceKey key, nlohmann::json value)
{
    std::lock_guard lock(mutex_);
    (*values_)[key.name()] = std::move(value);
    save();
}

void JsonFileStore::save() const
{
    if (path_.empty())
        return;
    try {
        whole_file::write(path_, values_->dump(), whole_file::Access::ownerOnly);
        failureTold_ = false;
    } catch (const whole_file::WholeFileError& error) {
        // The older file stays whole (also one the user made read-only) and the value lives on in memory
        // for this run; the user is told, since the change will be gone after a restart. Once is enough
        // until a save goes through again: every later change would only repeat it.
        qWarning() << "could not write preferences:" << error.what();
        if (failureTold_)
            return;
        failureTold_ = true;
        const QString message = QString("The settings could not be saved: %1").arg(QString::fromUtf8(error.what()));
        UserNotice::show(message);
    }
}
