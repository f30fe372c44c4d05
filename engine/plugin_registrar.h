#pragma once

#include "engine/engine_export.h"
#include "engine/top_level_event_delegate.h"

#include <string>

class QWidget;

namespace engine {

class UiEngine;

// Handed to a plug-in's registration function; the plug-in sets up its channels through it.
// The engine owns one registrar per plug-in name for its whole life, so a plug-in may keep the reference.
class ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(UiEngine* engine, std::string pluginName)
        : engine_(engine)
        , pluginName_(std::move(pluginName))
    {
    }
    UiEngine* engine() const { return engine_; }
    const std::string& pluginName() const { return pluginName_; }

    // The engine's view; once the host has embedded it, view()->window() is the host's top-level window.
    // Destroying that window (deleteLater) ends the program's message loop.
    QWidget* view() const;

    // Returns an id for unregistering; delegates are asked in the order they were registered.
    int registerTopLevelEventDelegate(TopLevelEventDelegate delegate);
    void unregisterTopLevelEventDelegate(int id);

private:
    UiEngine* engine_;
    std::string pluginName_;
};

} // namespace engine
