/*
 * Routes the program's operator new and delete through a few helpers that report each block's size
 * to the current thread's watch before calling the C allocator. The watch is found through a
 * thread-local pointer that its constructor sets and its destructor clears; where that is null,
 * the reports do nothing. The reporting itself must not allocate through operator new, or it would
 * call itself again.
 */
#include "large_block_watch.h"

#include <cstddef>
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
    // Clears the current thread's pointer only, so a watch has to end on the thread that built it.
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

// Every form of the global operator new and delete is replaced, so each block goes back through the form
// that matches how it came: a form left to the library (the no-throw one std::stable_sort's buffer takes, an
// aligned one) would allocate with the library's allocator and be freed here with free(), or the other way
// round.
namespace {

// Counts the request once, before the loop, so retries after a new handler add nothing and a
// request that fails in the end is counted too.
void* allocate(std::size_t size, std::size_t alignment)
{
    LargeBlockWatch::noteAllocated(size);
    for (;;) {
        void* block = nullptr;
        // A size of 0 is raised to 1 because malloc(0) may return null, which would pass for a
        // failure here. posix_memalign reports failure by its return value, so block is set to
        // null for the shared check below.
        if (alignment <= alignof(std::max_align_t))
            block = std::malloc(size ? size : 1);
        else if (posix_memalign(&block, alignment, size ? size : 1) != 0)
            block = nullptr;
        if (block)
            return block;
        // The handler may free memory, throw or end the program; if it returns, the allocation is
        // tried again.
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

// Turns bad_alloc, the handler's own included, into null. Any other exception from a handler ends
// the program, as this is noexcept.
void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void release(void* block) noexcept
{
    // Without a size from the caller, the allocator's usable size is counted, which can exceed
    // what was asked for. A block requested just below the limit may thus count as freed but not
    // as allocated.
    if (block)
        LargeBlockWatch::noteFreed(malloc_usable_size(block));
    std::free(block);
}

// Here the size is the one the delete expression passes, not the allocator's rounded one.
void release(void* block, std::size_t size) noexcept
{
    if (block)
        LargeBlockWatch::noteFreed(size);
    std::free(block);
}

// The alignment malloc already guarantees, so forms passing it take the malloc branch of
// allocate().
constexpr std::size_t plain = alignof(std::max_align_t);

} // namespace

void* operator new(std::size_t size) { return allocate(size, plain); }
void* operator new[](std::size_t size) { return allocate(size, plain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, plain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size, plain); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t size) noexcept { release(block, size); }
void operator delete[](void* block, std::size_t size) noexcept { release(block, size); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
// The alignment can be dropped: free() takes blocks from malloc and posix_memalign alike.
void operator delete(void* block, std::align_val_t) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { release(block); }
void operator delete(void* block, std::size_t size, std::align_val_t) noexcept { release(block, size); }
void operator delete[](void* block, std::size_t size, std::align_val_t) noexcept { release(block, size); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { release(block); }
