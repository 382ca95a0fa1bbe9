#pragma once

#include <cstdint>
#include <ostream>

namespace hop {

/// What the fault file system makes go wrong. Write, Sync, Open and Read fail one call; DiskFull
/// and Lock last from the chosen call until Lift, as a full disk or a program holding the lock
/// would.
enum class Fault { None, Write, Sync, Open, DiskFull, Lock, Read };

/// The fault's name, for test names and messages.
const char* NameOf(Fault fault);
/// Prints the fault by its name in gtest's messages.
void PrintTo(Fault fault, std::ostream* os);

/// Calls the store made through the fault file system, by kind.
struct FaultCounts {
    int64_t writes = 0;
    int64_t syncs = 0;
    int64_t opens = 0;
    int64_t locks = 0;
    int64_t reads = 0;
};

/// A SQLite file system, made the default while it lives, that passes every call to the real one
/// but counts writes, syncs, opens, reads and write locks (of the file and of the WAL index) and
/// fails the Nth of a kind: an I/O error for a write, sync, open or read, a full disk from the Nth
/// write on, or a lock held elsewhere from the Nth lock on (whose busy waits then return at once).
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    /// Starts counting from zero and fails the nth (from 1) call of fault's kind.
    void Arm(Fault fault, int64_t nth);
    /// Ends a lasting fault (and any fault not yet reached): every call succeeds again.
    void Lift();
    /// The calls counted since the last Arm.
    const FaultCounts& Counts() const;
    /// Whether the armed fault has happened.
    bool Fired() const;
};

}  // namespace hop
