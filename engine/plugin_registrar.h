#pragma once

#include "engine/engine_export.h"

#include <string>

namespace engine {

class UiEngine;

// Handed to a plug-in's registration function; the plug-in sets up its channels through it.
class ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(UiEngine* engine, std::string pluginName)
        : engine_(engine)
        , pluginName_(std::move(pluginName))
    {
    }
    UiEngine* engine() const { return engine_; }
    const std::string& pluginName() const { return pluginName_; }

private:
    UiEngine* engine_;
    std::string pluginName_;
};

} // namespace engine
