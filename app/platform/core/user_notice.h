#pragma once

#include <QString>

#include <functional>

// A short message for the user from code below the screens (a setting that could not be saved). The
// window's toast takes it once the window is up (the widget kit installs itself as the sink); without a
// sink the message reaches only the log.
namespace UserNotice {

using Sink = std::function<void(const QString& message)>;

// Replaces the sink; an empty one removes it.
void setSink(Sink sink);
// Hands the message to the sink on the application's thread, after the current event; safe from any thread.
void show(const QString& message);

} // namespace UserNotice
