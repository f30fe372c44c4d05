#pragma once

#include "models/data_info.h"
#include "support/test_paths.h"

#include <QFile>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// A record as the stowage reader makes it: the fifteen slots empty unless given, id and CA absent.
inline DataInfo readerRecord(std::initializer_list<std::pair<const char*, std::string>> fields)
{
    OrderedJson map = OrderedJson::object();
    for (const char* key : { "isTemp", "nameOfCargo", "portOfOrigin", "portOfDestination", "containerNumber",
             "cargoWeightMt", "containerType", "temp", "baroti", "imo", "classun", "ventCbm", "rh", "c02", "o2" })
        map[key] = "";
    for (const auto& [key, value] : fields)
        map[key] = value;
    return DataInfo::fromJson(map);
}

inline std::vector<std::string> asJson(const std::vector<DataInfo>& records)
{
    std::vector<std::string> texts;
    for (const DataInfo& record : records)
        texts.push_back(record.toJson().dump());
    return texts;
}

inline std::string fixturePath(const char* name)
{
    return testSourcePath(QStringLiteral("tests/data/baplie/") + name).toStdString();
}

inline std::string fixtureText(const char* name)
{
    QFile file(QString::fromStdString(fixturePath(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// Segments joined by apostrophes, as a message without line breaks.
inline std::string message(std::initializer_list<const char*> segments)
{
    std::string text;
    for (const char* segment : segments)
        text.append(segment).append("'");
    return text;
}

// Segments each followed by an apostrophe and a line break, as the export writes them.
inline std::string segmentsText(const std::vector<std::string>& segments)
{
    std::string text;
    for (const std::string& segment : segments)
        text.append(segment).append("'\n");
    return text;
}
