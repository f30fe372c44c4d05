// Runs one fuzz target once over every seed file of the folders given, so the test run replays them.
// Usage: fuzz_seeds <target> <folder>...
#include "fuzz_targets.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    const FuzzTarget* target = nullptr;
    for (std::size_t i = 0; argc > 1 && i < fuzzTargetCount; ++i)
        if (std::strcmp(fuzzTargets[i].name, argv[1]) == 0)
            target = &fuzzTargets[i];
    if (target == nullptr) {
        std::fprintf(stderr, "usage: fuzz_seeds <target> <seed folder>...; targets:");
        for (std::size_t i = 0; i < fuzzTargetCount; ++i)
            std::fprintf(stderr, " %s", fuzzTargets[i].name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::size_t seeds = 0;
    for (int i = 2; i < argc; ++i)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++seeds;
        }
    std::printf("%zu seeds replayed\n", seeds);
    // No seeds means the folder moved: fail rather than pass on nothing.
    return seeds == 0 ? 1 : 0;
}
