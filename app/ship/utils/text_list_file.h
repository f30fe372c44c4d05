#pragma once

#include "models/record_fields.h"
#include "platform_base/background_task.h"
#include "ship/database/patrol_imports.h"

#include <QFuture>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace ship {

// The module's text files (the export buttons' ".txt" files): one JSON document each.
class TextListFile {
public:
    // What read() says of a file whose text is not JSON.
    static constexpr const char* notJsonText = "the file is not a patrol data file, as its text is not JSON";

    // The whole file parsed as JSON; throws with the file's error, or notJsonText.
    static OrderedJson read(const std::string& path);

    // The file's list read off the UI thread, each element by Record::fromJson. Every failure is a
    // patrol_imports::RefusedFile: the file's error, notJsonText, notAListOf(`what`) for a document
    // that is not a list of such records (the record's own error is only logged), or holdsNo(`what`)
    // for an empty list, which would import nothing without a word.
    template <class Record>
    static QFuture<std::vector<Record>> readList(const std::string& path, const std::string& what)
    {
        return runInBackground([path, what] {
            const OrderedJson list = readRefusing(path);
            if (!list.is_array())
                throw patrol_imports::RefusedFile(notAListOf(what));
            if (list.empty())
                throw patrol_imports::RefusedFile(holdsNo(what));
            std::vector<Record> records;
            records.reserve(list.size());
            for (const OrderedJson& element : list) {
                try {
                    records.push_back(Record::fromJson(element));
                } catch (const std::exception& e) {
                    refuseRecord(path, what, e);
                }
            }
            return records;
        });
    }

    // "the file is not a list of " and `what`.
    static std::string notAListOf(const std::string& what);
    // "the file holds no " and `what`.
    static std::string holdsNo(const std::string& what);

private:
    // read(), its failures as RefusedFile.
    static OrderedJson readRefusing(const std::string& path);
    // Logs why an element is no record and throws RefusedFile(notAListOf(what)).
    [[noreturn]] static void refuseRecord(
        const std::string& path, const std::string& what, const std::exception& error);
};

} // namespace ship
