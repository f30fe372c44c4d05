#include "engine/output_streams.h"

#include <cstdio>
#include <iostream>

namespace engine {

void resyncOutputStreams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    // A write to a stream that had no console behind it leaves the stream failed; start afresh.
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
    std::ios::sync_with_stdio(true);
}

void writeDiagnostic(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace engine
