#pragma once

// Lives in platform_base/ (shared with the plug-ins); this include path still works.
#include "platform_base/background_task.h"
