#include "ship/utils/text_list_file.h"

#include "ship/models/route_data_list.h"

#include <QFile>

namespace ship {

OrderedJson TextListFile::read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    return json_lists::parse(file.readAll().toStdString());
}

} // namespace ship
