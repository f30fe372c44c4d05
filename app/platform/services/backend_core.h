#pragma once

#include <QFuture>

// Starts the hosted backend's core before anything uses accounts or the user record. The plug-in
// behind the channel "vantrel/firebase_core" (method "initializeCore") takes its options from its
// own settings; the embedded local service needs none.
class BackendCore {
public:
    // Fails with the plug-in's error (engine::PlatformException) when the backend cannot start.
    static QFuture<void> initialize();
};
