#pragma once

#include <functional>
#include <map>

#include "engine/store/KeyValueStore.h"

namespace hop {

/// A store that lives only as long as the run: for tests and `--memory-store`.
class MemoryStore : public KeyValueStore {
public:
    /// The value stored under key, or Missing when the key was never written.
    StoredInt Read(std::string_view key) override;
    /// Stores value under key.
    void SetInt(std::string_view key, int32_t value) override;
    /// Every stored key and value, sorted by key.
    std::vector<std::pair<std::string, int32_t>> All() override;

private:
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace hop
