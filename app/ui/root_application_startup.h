#pragma once

#include <functional>

class QWidget;

// The start-up sequence, each step after the one before: start the backend (awaited), subscribe to the
// sign-in state, open the key-value box, register the theme controller (which loads the stored theme),
// then hand the root application to `run`. When the backend fails to start, `run` gets an error screen.
void startApplication(const std::function<void(QWidget*)>& run);
