#pragma once

// Raises the soft limit of open files to the hard limit, so that a burst of connections, files or
// pipes does not leave the process without descriptors for its own dialogs and exports. Call first
// at start, before anything opens files. Does nothing where there is no such limit (Windows).
void RaiseOpenFileLimit();
