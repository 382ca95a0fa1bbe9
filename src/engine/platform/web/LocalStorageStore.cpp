#include "engine/platform/web/LocalStorageStore.h"

#include <emscripten.h>

#include <map>
#include <string>

// Every call is guarded: a browser may throw on any access when storage is blocked.
// clang-format off
EM_JS(int, HopStorageUsable, (), {
    try {
        var probe = '__hopstack_probe';
        localStorage.setItem(probe, '1');
        localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Whole numbers in the 32-bit range only, as SetInt writes them; anything else reads as none.
EM_JS(int, HopStorageRead, (const char* key, int keyLength, int* found), {
    HEAP32[found >> 2] = 0;
    try {
        var text = localStorage.getItem(UTF8ToString(key, keyLength));
        var value = Number(text);
        if (text === null || !Number.isInteger(value) || String(value) !== text ||
            value < -2147483648 || value > 2147483647) {
            return 0;
        }
        HEAP32[found >> 2] = 1;
        return value;
    } catch (e) {
        return 0;
    }
});

// 1 when the browser took the value, 0 when it threw (quota exceeded, storage blocked).
EM_JS(int, HopStorageWrite, (const char* key, int keyLength, int value), {
    try {
        localStorage.setItem(UTF8ToString(key, keyLength), String(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, HopStorageKeyCount, (), {
    try {
        return localStorage.length;
    } catch (e) {
        return 0;
    }
});

// Copies the index-th key into buffer (capacity bytes) and returns its length in bytes, or -1.
EM_JS(int, HopStorageKey, (int index, char* buffer, int capacity), {
    try {
        var key = localStorage.key(index);
        if (key === null) {
            return -1;
        }
        var length = lengthBytesUTF8(key);
        if (length < capacity) {
            stringToUTF8(key, buffer, capacity);
        }
        return length;
    } catch (e) {
        return -1;
    }
});
// clang-format on

namespace hop {

std::unique_ptr<LocalStorageStore> LocalStorageStore::Open() {
    if (!HopStorageUsable()) {
        return nullptr;
    }
    return std::unique_ptr<LocalStorageStore>(new LocalStorageStore());
}

int32_t LocalStorageStore::GetInt(std::string_view key) {
    const auto kept = unsaved_.find(key);
    if (kept != unsaved_.end()) {
        return kept->second;
    }
    int found = 0;
    return HopStorageRead(key.data(), static_cast<int>(key.size()), &found);
}

void LocalStorageStore::SetInt(std::string_view key, int32_t value) {
    const auto kept = unsaved_.find(key);
    if (kept != unsaved_.end()) {
        kept->second = value;
    } else {
        unsaved_.emplace(std::string(key), value);
    }
    Flush();
}

bool LocalStorageStore::Flush() {
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (!HopStorageWrite(it->first.data(), static_cast<int>(it->first.size()), it->second)) {
            ++failedWrites_;
            writeError_ =
                "the browser refused to store " + it->first + " (storage full or blocked)";
            return false;
        }
        it = unsaved_.erase(it);
    }
    return true;
}

std::vector<std::pair<std::string, int32_t>> LocalStorageStore::All() {
    std::vector<std::pair<std::string, int32_t>> all;
    std::string key;
    int count = HopStorageKeyCount();
    for (int i = 0; i < count; ++i) {
        key.resize(64);
        int length = HopStorageKey(i, key.data(), static_cast<int>(key.size()));
        if (length >= static_cast<int>(key.size())) {
            key.resize(static_cast<size_t>(length) + 1);
            length = HopStorageKey(i, key.data(), static_cast<int>(key.size()));
        }
        if (length < 0) {
            continue;
        }
        key.resize(static_cast<size_t>(length));
        int found = 0;
        int32_t value = HopStorageRead(key.data(), length, &found);
        if (found) {
            all.emplace_back(key, value);
        }
    }
    // Values kept in memory stand in for what the browser still holds from before.
    std::map<std::string, int32_t, std::less<>> merged(unsaved_);
    merged.insert(all.begin(), all.end());
    return {merged.begin(), merged.end()};
}

}  // namespace hop
