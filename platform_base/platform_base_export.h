/*
 * Marked symbols are exported when the library itself is built and, on Windows, imported
 * elsewhere.
 */
#pragma once

#if defined(_WIN32)
#if defined(VANTREL_PLATFORM_BASE_BUILD)
#define PLATFORM_BASE_EXPORT __declspec(dllexport)
#else
#define PLATFORM_BASE_EXPORT __declspec(dllimport)
#endif
#else
#define PLATFORM_BASE_EXPORT __attribute__((visibility("default")))
#endif
