#include "ship/utils/text_list_file.h"

#include "platform/workbooks/import_file_read.h"
#include "ship/models/route_data_list.h"

#include <QDebug>

namespace ship {

OrderedJson TextListFile::read(const std::string& path)
{
    const std::string text = readImportFile(path);
    try {
        return json_lists::parse(text);
    } catch (const json_lists::NotJson& e) {
        // The parser's own words name its exception and a byte offset, which tell the officer nothing.
        qDebug() << "not a JSON file:" << path.c_str() << e.what();
        throw std::runtime_error(notJsonText);
    }
}

} // namespace ship
