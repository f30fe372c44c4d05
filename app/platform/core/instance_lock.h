#pragma once

#include <string>

// One running program per application-support folder: two copies would write the same stores. A lock is
// an advisory lock (flock) on an open file, so it ends with the process that holds it, however that ends,
// and what the file holds says nothing. Two are taken:
// - `vantrel.lock` in the folder itself, which copies on other machines sharing the home see too; in a
//   read-only folder an existing one is locked through a read-only descriptor, and none is made;
// - one named after the folder (its device, inode and path) in "/tmp/vantrel-<uid>", a folder of the user's alone,
//   which every copy of this user finds whatever its environment, and which stands in for the first when
//   that cannot be made.
// A lock path that is a folder or a symbolic link is no lock file: it is left as it is, with its target,
// and the start goes on with the other lock and tells the user what the path is.
class InstanceLock {
public:
    struct Outcome {
        enum class Kind {
            held, // this process holds the locks it could take
            anotherCopy, // another running copy holds one: `lockFile`
            failed, // the folder cannot be used at all; `reason` says why, naming it
        };
        Kind kind = Kind::held;
        std::string reason;
        // held: what the user is told of a lock path that is no lock file; empty when there is none.
        std::string notice;
        // anotherCopy: the lock the other copy holds.
        std::string lockFile;
    };

    // Takes the locks of `folder` now when they are free (this process keeps what it holds, and lets go of
    // a lock of another folder it held). Held also when no lock can be taken at all: no copy can write the
    // stores there then.
    static Outcome acquire(const std::string& folder);
    static std::string lockFilePath(const std::string& folder);
    // The second lock of `folder`; empty when the folder cannot be found.
    static std::string sharedLockFilePath(const std::string& folder);
};
