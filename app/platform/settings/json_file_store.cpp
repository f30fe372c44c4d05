#include "platform/settings/json_file_store.h"
#include "platform/core/user_notice.h"
#include "platform_base/own_file.h"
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
    // Another user's file, a device or links in a circle are not the user's settings: nothing is read
    // from them or written into them in this run, also once they are put right (what this run holds
    // would replace settings it never read).
    if (std::optional<owner_only::Refusal> refused = own_file::refusalToRead(path_)) {
        qWarning() << "the settings file is not used:" << QString::fromStdString(path_) << refused->reason.c_str();
        refusal_ = refused->reason;
        return;
    }
    // The settings hold the user's address: a file made with the ordinary mode is narrowed first, so the
    // damaged copy below keeps the narrow mode too.
    owner_only::narrowIfPresent(path_);
    whole_file::removeLeftovers(path_);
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
    // A link the user made stays, and so does the file it leads to: set aside, the link would be gone.
    if (QFileInfo(file.fileName()).isSymLink()) {
        refusal_ = "its target " + owner_only::linkEnd(path_).path + " is damaged and is left as it is";
        return;
    }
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
    save(values_->erase(key.name()) != 0);
}

void JsonFileStore::clear()
{
    std::lock_guard lock(mutex_);
    const bool changed = !values_->empty();
    *values_ = nlohmann::json::object();
    save(changed);
}

bool JsonFileStore::changesSaved() const
{
    std::lock_guard lock(mutex_);
    return !unsaved_;
}

std::optional<std::string> JsonFileStore::whyChangesCannotBeSaved() const
{
    if (path_.empty())
        return std::nullopt;
    if (refusal_)
        return std::string(whole_file::WholeFileError(path_, *refusal_).what());
    if (std::optional<whole_file::WholeFileError> refused = own_file::whyNotWritable(path_))
        return std::string(refused->what());
    return std::nullopt;
}

void JsonFileStore::set(PreferenceKey key, nlohmann::json value)
{
    std::lock_guard lock(mutex_);
    nlohmann::json& held = (*values_)[key.name()];
    const bool changed = held != value;
    held = std::move(value);
    save(changed);
}

void JsonFileStore::save(bool changed)
{
    // A value written again as it is changes nothing: a read-only file is not even tried (the start-up
    // writes its flags every time), unless an earlier change still waits to reach the file.
    if (path_.empty() || (!changed && !unsaved_))
        return;
    try {
        if (refusal_)
            throw whole_file::WholeFileError(path_, *refusal_);
        own_file::write(path_, values_->dump());
        // The user was told that the earlier changes were lost; they are in the file now with this one,
        // so that message no longer holds and is taken back.
        if (unsaved_)
            UserNotice::show("The settings are saved now, with the earlier changes that could not be saved before.");
        unsaved_ = false;
    } catch (const whole_file::WholeFileError& error) {
        // The older file stays whole (also one the user made read-only) and the values live on in memory
        // for this run; the user is told at each change, since every one will be gone after a restart.
        qWarning() << "could not write preferences:" << error.what();
        unsaved_ = true;
        UserNotice::show(QString("The settings could not be saved: %1").arg(QString::fromUtf8(error.what())));
    }
}
