#pragma once

#include <string>

// One running program per home folder: both copies would write the same stores. The lock is a file in the
// application-support folder and a second one in the user's runtime folder (XDG_RUNTIME_DIR), named after
// the support folder, which the user can take whatever the support folder's mode: a copy started on a
// read-only folder is refused too while another runs. Both are held until the process ends; one left by
// a process that is gone (killed, crashed) is taken over, however long ago it was made.
class InstanceLock {
public:
    struct Outcome {
        enum class Kind {
            held, // this process holds the locks it could take
            anotherCopy, // another running copy holds one
            failed, // the folder cannot be used at all; `reason` says why, naming it
        };
        Kind kind = Kind::held;
        std::string reason;
    };

    // Takes the locks of `folder` now when they are free (this process keeps what it holds). Held also
    // when no lock file can be made in a read-only folder but the runtime one is (that one refuses the
    // other copies alone), and when neither can be made: no copy can write the stores there then.
    static Outcome acquire(const std::string& folder);
    static std::string lockFilePath(const std::string& folder);
    // The lock of `folder` in the runtime folder; empty when the user has none.
    static std::string runtimeLockFilePath(const std::string& folder);
};
