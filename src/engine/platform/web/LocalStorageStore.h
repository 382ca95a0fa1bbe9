#pragma once

#include <memory>

#include "engine/store/GuardedStore.h"

namespace hop {

/// The browser page's store: each key in localStorage, its value as a decimal string. A value
/// that is no 32-bit whole number, or a read the browser throws on, reads as failed; a write it
/// refuses (storage full or blocked) is kept in memory as GuardedStore keeps it.
class LocalStorageStore final : public GuardedStore {
public:
    /// The page's localStorage, or nullptr when the page may not use it (private mode, storage
    /// blocked or full).
    static std::unique_ptr<LocalStorageStore> Open();

private:
    LocalStorageStore() = default;

    StoredInt ReadStored(std::string_view key, std::string& error) override;
    bool WriteStored(std::string_view key, int32_t value, std::string& error) override;
    /// Every key that holds a whole number; the page's other keys are not the game's.
    std::vector<std::pair<std::string, int32_t>> ListStored() override;
};

}  // namespace hop
