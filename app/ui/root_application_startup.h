#pragma once

#include <functional>

class QWidget;

// The start-up sequence, each step after the one before: remove the temporary folders that earlier runs
// left (`ProgramTempFolder::removeLeftovers`), take the home folder's instance lock, start the
// backend (awaited), subscribe to the sign-in state, open the key-value box, register the theme controller
// (which loads the stored theme), then hand the root application to `run`. When another copy holds the
// lock, `run` gets the already-running notice; when the backend fails to start, an error screen.
void startApplication(const std::function<void(QWidget*)>& run);
