#include "engine/app_entry.h"
#include "ui/root_application.h"

// The engine calls this once its view exists; command-line arguments are not used.
extern "C" __attribute__((visibility("default"))) void vantrel_app_main()
{
    engine::runApp(createRootApplication());
}
