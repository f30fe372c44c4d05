/*
 * On Windows, opens a new console and points stdout and stderr at it before resyncing the engine's
 * streams; without a new console it returns early.
 */
#include "host/debug_console.h"
#include "engine/output_streams.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#endif

void AttachDebugConsole()
{
#ifdef _WIN32
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
#endif
    engine::resyncOutputStreams();
}
