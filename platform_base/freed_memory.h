#pragma once

#include "platform_base/platform_base_export.h"

// Hands the memory the process has freed back to the system. The C library keeps freed blocks for
// reuse (in one pool per thread that allocated), so after a large result is freed (a plan of 160,000
// rows replaced by one of 10,000) the process would stay at the size of its peak. A no-op where the C
// library has no such call. It walks every pool, so it is called on a worker, after the free; calls
// that come while one runs make it run once more, not once each.
PLATFORM_BASE_EXPORT void returnFreedMemory();
