#pragma once

#include <stdexcept>
#include <string>

// The service's own rejection of a request: its error code (e.g. "EMAIL_EXISTS") and message text
// (e.g. "WEAK_PASSWORD : Password should be at least 6 characters").
class ServiceRefusal : public std::runtime_error {
public:
    ServiceRefusal(std::string code, const std::string& message)
        : std::runtime_error(message)
        , code_(std::move(code))
    {
    }
    const std::string& code() const { return code_; }

private:
    std::string code_;
};
