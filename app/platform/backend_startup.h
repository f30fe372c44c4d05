#pragma once

#include "platform/backend_options.h"

#include <QFuture>

// Start-up of the hosted backend: initialises the default backend app with the options (the local
// account service when they name no hosted service), reads the remembered account and logs every
// authentication-state event. Fails with engine::PlatformException when the options are refused.
QFuture<void> initializeBackend(const BackendOptions& options = BackendOptions::current());
