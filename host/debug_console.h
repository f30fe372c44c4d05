#pragma once

// Gives a process started from a debugger a console of its own for the standard streams.
// On Linux such a process already writes to the debugger's terminal; only the engine's streams are resynced.
void AttachDebugConsole();
