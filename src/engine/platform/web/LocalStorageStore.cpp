#include "engine/platform/web/LocalStorageStore.h"

#include <emscripten.h>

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

// Whole numbers in the 32-bit range only, as SetInt writes them. status: 0 no value, 1 found,
// 2 a value that is no such number, 3 the browser threw.
EM_JS(int, HopStorageRead, (const char* key, int keyLength, int* status), {
    HEAP32[status >> 2] = 3;
    try {
        var text = localStorage.getItem(UTF8ToString(key, keyLength));
        var value = Number(text);
        if (text === null) {
            HEAP32[status >> 2] = 0;
            return 0;
        }
        if (!Number.isInteger(value) || String(value) !== text || value < -2147483648 ||
            value > 2147483647) {
            HEAP32[status >> 2] = 2;
            return 0;
        }
        HEAP32[status >> 2] = 1;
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

namespace {

constexpr int kReadMissing = 0;
constexpr int kReadFound = 1;
constexpr int kReadNoNumber = 2;

}  // namespace

std::unique_ptr<LocalStorageStore> LocalStorageStore::Open() {
    if (!HopStorageUsable()) {
        return nullptr;
    }
    return std::unique_ptr<LocalStorageStore>(new LocalStorageStore());
}

StoredInt LocalStorageStore::ReadStored(std::string_view key, std::string& error) {
    int status = kReadMissing;
    const int32_t value = HopStorageRead(key.data(), static_cast<int>(key.size()), &status);
    if (status == kReadFound) {
        return {ReadStatus::Found, value};
    }
    if (status == kReadMissing) {
        return {};
    }
    error = "could not read " + std::string(key) + " in the browser's storage: " +
            (status == kReadNoNumber ? "it holds no whole number" : "the browser refused");
    return {ReadStatus::Failed, 0};
}

bool LocalStorageStore::WriteStored(std::string_view key, int32_t value, std::string& error) {
    if (HopStorageWrite(key.data(), static_cast<int>(key.size()), value)) {
        return true;
    }
    error = "the browser refused to store " + std::string(key) + " (storage full or blocked)";
    return false;
}

std::vector<std::pair<std::string, int32_t>> LocalStorageStore::ListStored() {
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
        int status = kReadMissing;
        int32_t value = HopStorageRead(key.data(), length, &status);
        if (status == kReadFound) {
            all.emplace_back(key, value);
        }
    }
    return all;
}

}  // namespace hop
