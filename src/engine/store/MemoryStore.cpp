#include "engine/store/MemoryStore.h"

namespace hop {

StoredInt MemoryStore::Read(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    return {ReadStatus::Found, it->second};
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
        return;
    }
    values_.emplace(std::string(key), value);
}

std::vector<std::pair<std::string, int32_t>> MemoryStore::All() {
    return {values_.begin(), values_.end()};
}

}  // namespace hop
