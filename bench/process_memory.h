#pragma once

#include <benchmark/benchmark.h>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>

// The process's memory as the kernel counts it (/proc/self/status), for benchmark counters: the
// resident size now (VmRSS) and its high-water mark (VmHWM), in MB; 0 where the system does not tell.
// resetPeak() starts the peak afresh, so one step's peak is not an earlier one's.
namespace process_memory {

inline double statusMb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stod(line.substr(key.size() + 1)) / 1024.0; // the kernel gives kB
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
#if defined(__GLIBC__)
    // What earlier steps freed (making a test file of a million rows, say) is handed back first, or the
    // peak would count it as this step's.
    malloc_trim(0);
#endif
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Records the peak since resetPeak and the resident size now.
inline void count(benchmark::State& bench)
{
    bench.counters["peak_MB"] = peakMb();
    bench.counters["resident_MB"] = residentMb();
}

} // namespace process_memory
