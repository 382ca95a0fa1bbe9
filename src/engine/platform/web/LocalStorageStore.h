#pragma once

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
    /// Stores value under key; a write the browser refuses is dropped.
    void SetInt(std::string_view key, int32_t value) override;
    /// Every key that holds an integer, sorted by key.
    std::vector<std::pair<std::string, int32_t>> All() override;

private:
    LocalStorageStore() = default;
};

}  // namespace hop
