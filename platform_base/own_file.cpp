/*
 * Puts the ownership check in front of whole_file's reading and writing rules: owner_only is asked
 * first, and its refusal ends the call before whole_file is reached.
 */
#include "platform_base/own_file.h"

namespace own_file {

std::optional<whole_file::WholeFileError> whyNotWritable(const std::string& path)
{
    if (std::optional<owner_only::Refusal> refused = owner_only::refusal(path))
        return whole_file::WholeFileError(path, refused->reason);
    return whole_file::whyNotWritable(path);
}

void write(const std::string& path, std::string_view bytes)
{
    if (std::optional<owner_only::Refusal> refused = owner_only::refusal(path))
        throw whole_file::WholeFileError(path, refused->reason);
    whole_file::write(path, bytes, whole_file::Access::ownerOnly);
}

std::optional<owner_only::Refusal> refusalToRead(const std::string& path)
{
    std::optional<owner_only::Refusal> refused = owner_only::refusal(path);
    // A refusal about a missing file is dropped, since there is nothing to read yet; other
    // refusals are passed on.
    if (refused && refused->concernsAMissingFile())
        return std::nullopt;
    return refused;
}

} // namespace own_file
