#pragma once

#include <fstream>
#include <optional>
#include <string>

// What the tests of memory handed back to the system read: the process's resident size, and whether the
// address sanitizer's allocator, which keeps freed blocks in quarantine and gives nothing back on a trim,
// is in use.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ADDRESS_SANITIZER 1
#endif
#endif

// The resident size in MB (0 where the system does not tell).
inline double residentMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Why memory handed back cannot be seen in this process, if it cannot: a memory test skips with it.
inline std::optional<std::string> whyFreedMemoryCannotBeSeen()
{
#ifdef VANTREL_ADDRESS_SANITIZER
    return "the address sanitizer's allocator keeps freed blocks in quarantine and does not give them back on a trim";
#else
    if (residentMb() == 0)
        return "the system does not tell the resident size";
    return std::nullopt;
#endif
}
