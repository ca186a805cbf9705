// A SQLite VFS over the default one that fails writes on demand.
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <cstdlib>

namespace testing_support {
namespace {

// Wraps SQLite's default VFS in a copy that becomes the default while a FaultyDisk lives. The
// constructor swaps in its own Open and Delete, and Open gives each file it opens a method table
// that checks the shared fault before forwarding to the real file. The fault is read on each call,
// not stored per file, so a change also reaches files already open.
DiskFault current = DiskFault::None;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;

// SQLite handles this as a plain sqlite3_file, so base must stay the first member for the casts to
// hold.
struct FaultyFile {
    sqlite3_file base;
    sqlite3_file* inner;  // the real file, stored right after this struct
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (current == DiskFault::ReadOnly) return SQLITE_READONLY;
    if (current == DiskFault::Full) return SQLITE_FULL;
    return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
}
// Only ReadOnly refuses this; under Full the call still goes through.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (current == DiskFault::ReadOnly) return SQLITE_READONLY;
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (current == DiskFault::ReadOnly) return SQLITE_READONLY_CANTINIT;
    if (current == DiskFault::Full) {
        // Regions already there can be used; making one needs space.
        const int rc = Inner(f)->pMethods->xShmMap(Inner(f), region, size, 0, out);
        // Asked not to extend, the real VFS reports a missing region as SQLITE_OK with a null
        // pointer. That becomes an error only if the caller wanted the region made; a mere probe
        // gets the null back.
        return rc == SQLITE_OK && !*out && extend ? SQLITE_IOERR_SHMSIZE : rc;
    }
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), offset, p); }

// Entries are positional. Version 3 tells SQLite that the shared memory and fetch entries are
// present.
const sqlite3_io_methods methods = {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock,
                                    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                    ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the real
    // open succeeds.
    f->base.pMethods = nullptr;
    f->inner = reinterpret_cast<sqlite3_file*>(f + 1);
    const int persistent = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;
    // Temporary files keep their flags. CREATE is valid only with READWRITE, so both go: a main
    // database asked for with 0x106 is opened with 0x101.
    if (current == DiskFault::ReadOnly && (flags & persistent) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = real->xOpen(real, name, f->inner, flags, outFlags);
    if (rc == SQLITE_OK) f->base.pMethods = &methods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (current == DiskFault::ReadOnly) return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDir);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    sqlite3_initialize();
    real = sqlite3_vfs_find(nullptr);
    faulty = *real;
    faulty.zName = "dartfall-faulty-disk";
    // SQLite allocates this many bytes per file, which leaves room for the real file behind the
    // wrapper.
    faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    faulty.pNext = nullptr;
    faulty.xOpen = Open;
    faulty.xDelete = Delete;
    current = DiskFault::None;
    if (sqlite3_vfs_register(&faulty, 1) != SQLITE_OK) std::abort();
}

FaultyDisk::~FaultyDisk() {
    current = DiskFault::None;
    // The real VFS becomes the default again before the faulty one leaves the list; registering a
    // known VFS again is allowed.
    sqlite3_vfs_register(real, 1);
    sqlite3_vfs_unregister(&faulty);
}

// A file opened read-write earlier keeps its handle, so its writes are refused in Write.
void FaultyDisk::Set(DiskFault fault) { current = fault; }

}  // namespace testing_support
