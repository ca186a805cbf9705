// Makes SQLite see a disk that refuses writes, as a read-only mount or a full disk does, where
// a test cannot make one (tests may run as root, where a read-only file is still written).
#pragma once

namespace testing_support {

enum class DiskFault {
    None,      ///< Files behave as usual.
    ReadOnly,  ///< Files open read-only, nothing new can be made, no shared memory can be set up.
    Full,      ///< Reads work; every write and every growth of shared memory fails for lack of space.
};

/// While it lives, SQLite connections opened without naming a VFS go through one that injects
/// the current fault; SQLite's own VFS is the default again afterwards. One at a time.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// Changes the fault; connections already open see it on their next file operation.
    void Set(DiskFault fault);
};

}  // namespace testing_support
