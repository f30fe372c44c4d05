#pragma once

#include "platform_base/platform_base_export.h"

// The status the program ends with. A start that was refused (another copy runs on this home folder)
// ends with `refusedStart`, so a script or session that started it can tell that it did not run.
namespace exit_status {

inline constexpr int ranAndEnded = 0;
inline constexpr int refusedStart = 3;

PLATFORM_BASE_EXPORT void set(int status);
PLATFORM_BASE_EXPORT int current();

} // namespace exit_status
