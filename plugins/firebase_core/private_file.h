#pragma once

#include <optional>
#include <string>

// Small files that only the user may read (sessions, tokens): created with mode 0600 and
// replaced whole, so a crash leaves either the old or the new content.
namespace private_file {

void write(const std::string& path, const std::string& content);
std::optional<std::string> read(const std::string& path);
void remove(const std::string& path);
// Creates the file empty with mode 0600 when it is missing (a database then never exists readable by
// others, not even for a moment); an existing one is narrowed to the user.
void createOwnerOnly(const std::string& path);

} // namespace private_file
