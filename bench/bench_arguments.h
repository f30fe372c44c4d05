#pragma once

#include <cstring>

// The absurd sizes run only when asked for by name (--benchmark_filter=Absurd): once each, a few minutes.
inline bool absurdAskedFor(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strstr(argv[i], "--benchmark_filter") && std::strstr(argv[i], "Absurd"))
            return true;
    }
    return false;
}
