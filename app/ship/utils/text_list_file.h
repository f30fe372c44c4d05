#pragma once

#include "models/record_fields.h"
#include "platform_base/background_task.h"

#include <QFuture>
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

    // The file's list read off the UI thread, each element by Record::fromJson. A document that is not
    // a list fails with "not a list of " and `what`.
    template <class Record>
    static QFuture<std::vector<Record>> readList(const std::string& path, const std::string& what)
    {
        return runInBackground([path, what] {
            const OrderedJson list = read(path);
            if (!list.is_array())
                throw std::runtime_error("not a list of " + what);
            std::vector<Record> records;
            records.reserve(list.size());
            for (const OrderedJson& element : list)
                records.push_back(Record::fromJson(element));
            return records;
        });
    }
};

} // namespace ship
