#pragma once

// Process-wide record of whether the host window class is registered; it registers at most once.
// Over Qt the class's shared attributes are the program's icon, which every window of the class shows.
class WindowClassRegistry {
public:
    static constexpr const char* className = "HOST_RUNNER_WIN32_WINDOW";

    static WindowClassRegistry& instance();

    bool isRegistered() const { return registered_; }
    void registerWindowClass();
    void unregisterWindowClass();

private:
    WindowClassRegistry() = default;
    bool registered_ = false;
};
