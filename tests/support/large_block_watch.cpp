#include "large_block_watch.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Per thread, so the workers' allocations never touch the watched thread's counts.
constinit thread_local LargeBlockWatch* watching = nullptr;

} // namespace

LargeBlockWatch::LargeBlockWatch(std::size_t bytes)
    : bytes_(bytes)
{
    watching = this;
}

LargeBlockWatch::~LargeBlockWatch()
{
    watching = nullptr;
}

void LargeBlockWatch::noteAllocated(std::size_t size)
{
    if (watching && size >= watching->bytes_)
        ++watching->allocated_;
}

void LargeBlockWatch::noteFreed(std::size_t size)
{
    if (watching && size >= watching->bytes_)
        ++watching->freed_;
}

// The array and no-throw forms of the standard library call these.
void* operator new(std::size_t size)
{
    LargeBlockWatch::noteAllocated(size);
    for (;;) {
        if (void* block = std::malloc(size ? size : 1))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept
{
    if (block)
        LargeBlockWatch::noteFreed(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t size) noexcept
{
    if (block)
        LargeBlockWatch::noteFreed(size);
    std::free(block);
}
