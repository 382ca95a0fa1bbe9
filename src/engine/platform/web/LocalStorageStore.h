#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/store/KeyValueStore.h"

namespace hop {

/// The browser page's store: each key in localStorage, its value as a decimal string.
class LocalStorageStore final : public KeyValueStore {
public:
    /// The page's localStorage, or nullptr when the page may not use it (private mode, storage
    /// blocked or full).
    static std::unique_ptr<LocalStorageStore> Open();

    /// The value stored under key, or 0 when the key was never written or holds no integer.
    int32_t GetInt(std::string_view key) override;
    /// Stores value under key, first writing again any value the browser refused before; what
    /// it refuses now (storage full or blocked) stays in memory and FailedWrites counts it.
    void SetInt(std::string_view key, int32_t value) override;
    /// Every key that holds an integer, sorted by key, including values only kept in memory.
    std::vector<std::pair<std::string, int32_t>> All() override;

    /// How many values are kept in memory because the browser refused them.
    size_t UnsavedCount() const override { return unsaved_.size(); }
    /// How many writes the browser has refused since the page opened the store.
    uint64_t FailedWrites() const override { return failedWrites_; }
    /// One line describing the latest refused write, empty while none was.
    std::string WriteError() const override { return writeError_; }
    /// Writes the values kept in memory again; true when every one was taken.
    bool Flush() override;

private:
    LocalStorageStore() = default;

    std::map<std::string, int32_t, std::less<>> unsaved_;
    std::string writeError_;
    uint64_t failedWrites_ = 0;
};

}  // namespace hop
