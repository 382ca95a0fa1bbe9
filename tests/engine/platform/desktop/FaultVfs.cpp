#include "engine/platform/desktop/FaultVfs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

namespace hop {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    Fault fault = Fault::None;
    int64_t nth = 0;
    bool fired = false;
    FaultCounts counts;
};

State state;

/// An open file of the fault file system: the real file's handle follows it in memory.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}

/// Counts one call of kind and says whether it should fail: the nth call of the armed kind, and
/// for a lock held elsewhere every one after it too.
bool Fails(Fault kind, int64_t& counter) {
    ++counter;
    const bool lasts = kind == Fault::Lock;
    if (state.fault == kind && (counter == state.nth || (lasts && counter > state.nth))) {
        state.fired = true;
        return true;
    }
    return false;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (Fails(Fault::Read, state.counts.reads)) {
        return SQLITE_IOERR_READ;
    }
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const int64_t call = ++state.counts.writes;
    if (state.fault == Fault::Write && call == state.nth) {
        state.fired = true;
        return SQLITE_IOERR_WRITE;
    }
    if (state.fault == Fault::DiskFull && call >= state.nth) {
        state.fired = true;
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (Fails(Fault::Sync, state.counts.syncs)) {
        return SQLITE_IOERR_FSYNC;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    if (level > SQLITE_LOCK_SHARED && Fails(Fault::Lock, state.counts.locks)) {
        return SQLITE_BUSY;
    }
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    // The WAL's write lock is the exclusive lock on its first slot.
    const bool writeLock = (flags & SQLITE_SHM_LOCK) != 0 && (flags & SQLITE_SHM_EXCLUSIVE) != 0;
    if (writeLock && offset == 0 && Fails(Fault::Lock, state.counts.locks)) {
        return SQLITE_BUSY;
    }
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, pointer);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->base.pMethods = nullptr;
    if (Fails(Fault::Open, state.counts.opens)) {
        return SQLITE_CANTOPEN;
    }
    auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(state.real->szOsFile));
    if (real == nullptr) {
        return SQLITE_NOMEM;
    }
    std::memset(real, 0, static_cast<size_t>(state.real->szOsFile));
    const int rc = state.real->xOpen(state.real, name, real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (real->pMethods != nullptr) {
            real->pMethods->xClose(real);
        }
        sqlite3_free(real);
        return rc;
    }
    wrapper->real = real;
    wrapper->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return state.real->xDelete(state.real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return state.real->xAccess(state.real, name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.real->xFullPathname(state.real, name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return state.real->xRandomness(state.real, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    // Waiting out a lock that is never let go only slows the test: the wait is said to be done.
    if (state.fault == Fault::Lock && state.fired) {
        return microseconds;
    }
    return state.real->xSleep(state.real, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return state.real->xCurrentTime(state.real, now);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    return state.real->xGetLastError(state.real, size, out);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) {
    return state.real->xCurrentTimeInt64(state.real, now);
}

sqlite3_vfs vfs;

}  // namespace

const char* NameOf(Fault fault) {
    switch (fault) {
        case Fault::Write:
            return "Write";
        case Fault::Sync:
            return "Sync";
        case Fault::Open:
            return "Open";
        case Fault::DiskFull:
            return "DiskFull";
        case Fault::Lock:
            return "Lock";
        case Fault::Read:
            return "Read";
        case Fault::None:
            break;
    }
    return "None";
}

void PrintTo(Fault fault, std::ostream* os) {
    *os << NameOf(fault);
}

FaultVfs::FaultVfs() {
    state = State{};
    state.real = sqlite3_vfs_find(nullptr);
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    vfs.szOsFile = sizeof(FaultFile);
    vfs.mxPathname = state.real->mxPathname;
    vfs.zName = "hopstack-fault";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    EXPECT_EQ(sqlite3_vfs_register(&vfs, 1), SQLITE_OK);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs);
    sqlite3_vfs_register(state.real, 1);
}

void FaultVfs::Arm(Fault fault, int64_t nth) {
    state.fault = fault;
    state.nth = nth;
    state.fired = false;
    state.counts = FaultCounts{};
}

void FaultVfs::Lift() {
    state.fault = Fault::None;
}

const FaultCounts& FaultVfs::Counts() const {
    return state.counts;
}

bool FaultVfs::Fired() const {
    return state.fired;
}

}  // namespace hop
