#pragma once

#include <cstdlib>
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

// The test run starts every benchmark once (bench/CMakeLists.txt sets VANTREL_BENCH_SMOKE) to show that it
// runs and ends; small sizes then keep it to seconds. The figures come from the full sizes, run by hand.
inline bool smokeRun()
{
    static const bool smoke = std::getenv("VANTREL_BENCH_SMOKE") != nullptr;
    return smoke;
}

// `full` in a run for the figures, `smoke` in the test run's start.
template <class T> T benchSize(T full, T smoke)
{
    return smokeRun() ? smoke : full;
}
