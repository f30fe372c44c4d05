#pragma once

#include "support/python_runner.h"

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

// A ZIP archive's bytes made by python's zipfile from entries as zip_maker.py reads them:
// {"name": ..., "text": ... | "hex": ... | "zeros": count, "link": bool, "stored": bool}.
inline std::string makeZip(const nlohmann::json& entries)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("archive.zip").toStdString();
    runPythonScript("zip_maker.py", { path }, entries.dump());
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
