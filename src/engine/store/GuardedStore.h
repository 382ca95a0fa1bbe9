#pragma once

#include <functional>
#include <map>

#include "engine/store/KeyValueStore.h"

namespace hop {

/// What every store on a device's storage shares, whatever the storage. A write the storage
/// refuses is kept in memory, read back and written again at the next write, so the player's
/// progress is not lost while the game runs. A key whose stored value could not be read is not
/// written over for the rest of the run (what the game writes there stays in memory), unless a
/// later read shows the key was never stored.
class GuardedStore : public KeyValueStore {
public:
    /// The value kept in memory for key, else what the storage holds.
    StoredInt Read(std::string_view key) final;
    /// Keeps value under key and writes every kept value the storage may take.
    void SetInt(std::string_view key, int32_t value) final;
    /// Every stored key and value, sorted by key, including values only kept in memory.
    std::vector<std::pair<std::string, int32_t>> All() final;

    /// How many values are kept in memory: refused by the storage, or held back from a key
    /// whose stored value could not be read.
    size_t UnsavedCount() const final { return unsaved_.size(); }
    /// How many writes have failed or been held back since the store opened.
    uint64_t FailedWrites() const final { return failedWrites_; }
    /// One line describing the latest failed or held-back write, empty while none was.
    std::string WriteError() const final { return writeError_; }
    /// Writes the values kept in memory again; true when every one reached the storage.
    bool Flush() final;

    /// How many reads have failed since the store opened.
    uint64_t FailedReads() const final { return failedReads_; }
    /// One line describing the latest failed read, empty while none failed.
    std::string ReadError() const final { return readError_; }
    /// How many keys are not written over because their stored value could not be read.
    size_t UnreadCount() const final { return unread_.size(); }

protected:
    /// Reads key from the storage; a Failed read sets error to one line naming key and cause.
    virtual StoredInt ReadStored(std::string_view key, std::string& error) = 0;
    /// Writes key to the storage; false with error set to one line when the storage refused.
    virtual bool WriteStored(std::string_view key, int32_t value, std::string& error) = 0;
    /// Every key the storage holds a value under, in any order.
    virtual std::vector<std::pair<std::string, int32_t>> ListStored() = 0;

private:
    /// Whether key must not be written: its read failed and no read since showed it unstored.
    bool HeldBack(std::string_view key);

    // Values the storage refused or was not allowed to take, so the game reads what it wrote.
    std::map<std::string, int32_t, std::less<>> unsaved_;
    // Keys whose stored value could not be read, with why.
    std::map<std::string, std::string, std::less<>> unread_;
    std::string writeError_;
    std::string readError_;
    uint64_t failedWrites_ = 0;
    uint64_t failedReads_ = 0;
};

}  // namespace hop
