#pragma once

#include <optional>
#include <string>

// Small files that only the user may read (sessions, tokens): created with mode 0600 and
// replaced whole, so a crash leaves either the old or the new content. One that is not the user's own
// (another user's, links in a circle, no regular file) is neither read nor written (own_file).
namespace private_file {

void write(const std::string& path, const std::string& content);
std::optional<std::string> read(const std::string& path);
void remove(const std::string& path);

} // namespace private_file
