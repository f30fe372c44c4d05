#pragma once

#include <string>

// One running program per home folder: both copies would write the same stores. The lock is a file in the
// application-support folder, held until the process ends; one left by a process that is gone (killed,
// crashed) is taken over, however long ago it was made.
class InstanceLock {
public:
    // True when this process holds the lock of `folder`, taking it now if it is free. Also true, without
    // a lock, when the folder cannot be written: no copy can write the stores there either, and the
    // start tells the user (false would say that another copy runs).
    static bool acquire(const std::string& folder);
    static std::string lockFilePath(const std::string& folder);
};
