#pragma once

#include <cstddef>

// Counts the blocks of at least `bytes` that the constructing thread allocates or frees through operator
// new and delete while the watch lives, so a test can tell that a large text never passed through that
// thread. This program replaces the global operator new and delete for it (large_block_watch.cpp); other
// threads are not counted. One watch at a time.
class LargeBlockWatch {
public:
    explicit LargeBlockWatch(std::size_t bytes);
    ~LargeBlockWatch();
    LargeBlockWatch(const LargeBlockWatch&) = delete;
    LargeBlockWatch& operator=(const LargeBlockWatch&) = delete;

    int allocated() const { return allocated_; }
    int freed() const { return freed_; }

    // Called by the replaced operators.
    static void noteAllocated(std::size_t size);
    static void noteFreed(std::size_t size);

private:
    std::size_t bytes_;
    int allocated_ = 0;
    int freed_ = 0;
};
