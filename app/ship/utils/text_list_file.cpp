/*
 * Turns a text file into JSON and every failure into an error worded for the user. The readList
 * template calls readRefusing on a background thread, which wraps read and rethrows as
 * RefusedFile, the one type its callers have to handle.
 */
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

// Catches every std::exception from read, so an unreadable file and a text that is not JSON both
// keep their wording and change only their type.
OrderedJson TextListFile::readRefusing(const std::string& path)
{
    try {
        return read(path);
    } catch (const std::exception& e) {
        throw patrol_imports::RefusedFile(e.what());
    }
}

std::string TextListFile::notAListOf(const std::string& what)
{
    return "the file is not a list of " + what;
}

std::string TextListFile::holdsNo(const std::string& what)
{
    return "the file holds no " + what;
}

void TextListFile::refuseRecord(const std::string& path, const std::string& what, const std::exception& error)
{
    qDebug() << "not a list of" << what.c_str() << ":" << path.c_str() << error.what();
    throw patrol_imports::RefusedFile(notAListOf(what));
}

} // namespace ship
