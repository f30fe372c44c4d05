#include "platform_base/freed_memory.h"

// Any C library header says which C library this is; without one, __GLIBC__ is not yet defined here.
#include <cstdlib>

#if defined(__GLIBC__)
#include <atomic>
#include <malloc.h>

namespace {

std::atomic<bool> trimming { false };
std::atomic<bool> wanted { false };

} // namespace
#endif

void returnFreedMemory()
{
#if defined(__GLIBC__)
    // One caller trims at a time; one that comes meanwhile leaves its wish for the trimming one, which
    // passes once more.
    wanted = true;
    while (wanted && !trimming.exchange(true)) {
        wanted = false;
        malloc_trim(0);
        trimming = false;
    }
#endif
}
