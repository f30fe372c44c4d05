#include "platform_base/whole_file.h"

#include <QSaveFile>

namespace whole_file {

namespace {

[[noreturn]] void fail(QSaveFile& file, const std::string& path)
{
    const std::string reason = file.errorString().toStdString();
    file.cancelWriting();
    throw WholeFileError("Cannot write " + path + ": " + reason);
}

} // namespace

void write(const std::string& path, std::string_view bytes, Access access)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        fail(file, path);
    // Narrowed before any byte is written, so the content is never readable by others.
    if (access == Access::ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fail(file, path);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size)
        fail(file, path);
    // Small writes stay in the device's buffer; a failure to write them out (a full disk) shows only
    // here, and commit() would otherwise rename the short file over the target.
    if (!file.flush())
        fail(file, path);
    if (!file.commit())
        throw WholeFileError("Cannot write " + path + ": " + file.errorString().toStdString());
}

} // namespace whole_file
