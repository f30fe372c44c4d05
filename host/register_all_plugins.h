#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class PluginRegistrar;
class UiEngine;
} // namespace engine

// One platform plug-in: the registrar name it is known by and its registration function.
struct PluginRegistration {
    std::string name;
    std::function<void(engine::PluginRegistrar&)> registerWithRegistrar;
};

using PluginRegistrationList = std::vector<PluginRegistration>;

// The program's nine plug-ins, in the order they are registered.
PluginRegistrationList DefaultPluginRegistrations();

// Registers each plug-in, in order, with the engine's registrar for its name. A registration that fails
// prints one line and the rest still register.
void RegisterAllPlugins(engine::UiEngine& engine, const PluginRegistrationList& plugins = DefaultPluginRegistrations());
