#pragma once

#include <fstream>
#include <string>

// The process's memory as /proc/self/status tells it, in MB: the resident set now (VmRSS) and its peak
// (VmHWM). resetPeak() starts the peak afresh, so one benchmark's peak is not an earlier one's.
namespace process_memory {

inline double statusMb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    }
    return 0;
}

inline double residentMb()
{
    return statusMb("VmRSS");
}

inline double peakMb()
{
    return statusMb("VmHWM");
}

inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace process_memory
