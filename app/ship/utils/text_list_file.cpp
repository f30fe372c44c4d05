#include "ship/utils/text_list_file.h"

#include "platform/workbooks/import_file_read.h"
#include "ship/models/route_data_list.h"

namespace ship {

OrderedJson TextListFile::read(const std::string& path)
{
    return json_lists::parse(readImportFile(path));
}

} // namespace ship
