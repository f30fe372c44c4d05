#include "engine/app_entry.h"
#include "ui/root_application_startup.h"

// The engine calls this once its view exists; command-line arguments are not used.
extern "C" __attribute__((visibility("default"))) void vantrel_app_main()
{
    startApplication([](QWidget* root) { engine::runApp(root); });
}
