#pragma once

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
};

}  // namespace hop
