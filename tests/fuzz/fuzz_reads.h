// A read a fuzz target tries: the refusal it may end in is swallowed, since the targets look for
// crashes and reads past the bytes, not for errors.
#pragma once

#include <exception>

template <class Refusal = std::exception, class Read>
void tryRead(Read read)
{
    try {
        read();
    } catch (const Refusal&) {
    }
}
