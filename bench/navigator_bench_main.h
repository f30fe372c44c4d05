#pragma once

#include <functional>

class Navigator;

// Closes the dialogs and takes the top screen off the navigator, deleted at once.
void leaveTopScreen(Navigator& navigator);

// The main of a benchmark program that pushes screens as the program does: runScreenBenchmarks with a
// shown 1280 x 800 navigator as the root and the toasts' host, a blank page at its bottom to return
// to. `prepare` gets the navigator before the benchmarks run (registering them, say).
int runNavigatorBenchmarks(int argc, char** argv, const std::function<void(Navigator&)>& prepare);
