#pragma once

#include <optional>

// Whether the desktop asks for a dark look. Read from the platform's palette at start (taken before the
// application sets its own) and the GTK theme name; tests set the answer.
class SystemColorScheme {
public:
    static bool isDark();
    // Must run before the application changes its palette.
    static void captureStartupPalette();
    static void setOverride(std::optional<bool> dark);
};
