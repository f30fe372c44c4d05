#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// One call on a method channel: the method's name and its arguments.
struct MethodCall {
    std::string method;
    nlohmann::ordered_json arguments;
};

} // namespace engine
