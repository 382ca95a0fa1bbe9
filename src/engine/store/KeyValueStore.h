#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hop {

/// The persistent integer key-value store of the player's progress and options.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The value stored under key, or 0 when the key was never written.
    virtual int32_t GetInt(std::string_view key) = 0;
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
};

}  // namespace hop
