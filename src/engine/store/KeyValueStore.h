#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hop {

/// What a read of one key found.
enum class ReadStatus {
    /// The key holds a value.
    Found,
    /// The key was never written.
    Missing,
    /// The stored value could not be read (an I/O error, a lock held elsewhere, a value that is
    /// no whole number): the key may well hold progress.
    Failed,
};

/// One key's read: its value when Found, 0 otherwise.
struct StoredInt {
    ReadStatus status = ReadStatus::Missing;
    int32_t value = 0;
};

/// The persistent integer key-value store of the player's progress and options.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// Reads key, telling a key never written apart from a read that failed.
    virtual StoredInt Read(std::string_view key) = 0;
    /// The value stored under key, or 0 when the key was never written or its read failed.
    int32_t GetInt(std::string_view key) { return Read(key).value; }
    /// Stores value under key; durable once the call returns.
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    /// Every stored key and value, sorted by key.
    virtual std::vector<std::pair<std::string, int32_t>> All() = 0;

    /// How many values were taken but have not reached durable storage yet: the store keeps them
    /// in memory, reads them back and writes them again at the next write.
    virtual size_t UnsavedCount() const { return 0; }
    /// How many writes have failed since the store opened, so a caller that remembers the count
    /// sees every new failure.
    virtual uint64_t FailedWrites() const { return 0; }
    /// One line saying why the latest write failed; empty while none has.
    virtual std::string WriteError() const { return {}; }
    /// Writes again what is kept only in memory; true when nothing is left unsaved.
    virtual bool Flush() { return UnsavedCount() == 0; }

    /// How many reads have failed since the store opened.
    virtual uint64_t FailedReads() const { return 0; }
    /// One line saying why the latest read failed; empty while none has.
    virtual std::string ReadError() const { return {}; }
    /// How many keys hold a value this run could not read, which the store therefore does not
    /// write over.
    virtual size_t UnreadCount() const { return 0; }
};

}  // namespace hop
