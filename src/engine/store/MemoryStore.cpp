#include "engine/store/MemoryStore.h"

namespace hop {

int32_t MemoryStore::GetInt(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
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
