/*
 * Forwards calls to the engine behind the registrar; with a null engine the view is null,
 * registering gives -1 and unregistering does nothing.
 */
#include "engine/plugin_registrar.h"
#include "engine/ui_engine.h"

namespace engine {

QWidget* PluginRegistrar::view() const
{
    return engine_ ? engine_->view() : nullptr;
}

int PluginRegistrar::registerTopLevelEventDelegate(TopLevelEventDelegate delegate)
{
    return engine_ ? engine_->addTopLevelEventDelegate(std::move(delegate)) : -1;
}

void PluginRegistrar::unregisterTopLevelEventDelegate(int id)
{
    if (engine_)
        engine_->removeTopLevelEventDelegate(id);
}

} // namespace engine
