/*
 * Runs one set of typed tests against an in-memory store and an SQLite store, so both have to meet
 * the same contract for missing keys, odd keys, overwriting and listing. A backend struct opens
 * its store and decides what a reopen means, and the fixture holds the backend and the current
 * store. The tests write first, then call Reopen, then read, which makes the SQLite run check the
 * file's content.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/TempFolder.h"

namespace hop {
namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct MemoryBackend {
    static constexpr const char* kName = "Memory";
    std::unique_ptr<KeyValueStore> Open() { return std::make_unique<MemoryStore>(); }
    // Nothing to do here: a new MemoryStore would start empty and lose the values the test is
    // about to read.
    void Reopen(std::unique_ptr<KeyValueStore>&) {}
};

struct SqliteBackend {
    static constexpr const char* kName = "Sqlite";
    TempFolder folder;
    std::unique_ptr<KeyValueStore> Open() {
        std::string error;
        std::string notice;
        auto store = SqliteStore::Open(folder.Path("progress.db"), error, notice);
        EXPECT_EQ(error, "");
        EXPECT_EQ(notice, "");
        return store;
    }
    // Reading through a new connection shows what reached the file, not what a failed write
    // left in memory.
    void Reopen(std::unique_ptr<KeyValueStore>& store) {
        // Drops the old store before the next is opened. Assigning Open() directly would build the
        // second connection while the first was still alive.
        store.reset();
        store = Open();
    }
};

// Every backend must behave the same to the game, so each case runs against all of them.
template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = backend.Open();
        ASSERT_NE(store, nullptr);
    }
    void Reopen() {
        backend.Reopen(store);
        ASSERT_NE(store, nullptr);
    }

    // Declared before store, so it is destroyed after it: the SQLite connection closes before
    // TempFolder deletes the database.
    Backend backend;
    std::unique_ptr<KeyValueStore> store;
};

// GoogleTest asks this for the type's suffix, which gives suite names such as
// KeyValueStoreTest/Memory instead of a bare index.
struct BackendName {
    template <typename Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(KeyValueStoreTest, Backends, BackendName);

TYPED_TEST(KeyValueStoreTest, UnwrittenKeyReadsZeroAndIsNotCreatedByReading) {
    EXPECT_EQ(this->store->GetInt("LevelCount"), 0);
    this->Reopen();
    EXPECT_EQ(this->store->All(), Entries{});
}

TYPED_TEST(KeyValueStoreTest, KeepsEveryKeyAndValueExactly) {
    // The 10-byte key with a zero byte inside and the plain "nul" must stay two keys. A store that
    // cut keys at the zero byte would let 5 overwrite 99 and list 9 entries, not 10.
    const Entries cases = {
        {"zero", 0},
        {"one", 1},
        {"minusOne", -1},
        {"max", kMax},
        {"min", kMin},
        {"", 7},
        {"it's a \"key\"; DROP TABLE kv; --", 42},
        {"gr\xC3\xBC\xC3\x9F", -123456},
        {std::string("nul\0inside", 10), 99},
        {"nul", 5},
    };
    for (const auto& [key, value] : cases) {
        this->store->SetInt(key, value);
    }
    this->Reopen();
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(this->store->GetInt(key), value) << "key " << key;
    }
    EXPECT_EQ(this->store->All().size(), cases.size());
}

TYPED_TEST(KeyValueStoreTest, EmptyViewIsTheEmptyKey) {
    // A default string_view has a null data pointer, unlike the literal "", yet both must name the
    // same key.
    this->store->SetInt(std::string_view{}, 11);
    this->Reopen();
    EXPECT_EQ(this->store->GetInt(""), 11);
    EXPECT_EQ(this->store->All(), (Entries{{"", 11}}));
}

TYPED_TEST(KeyValueStoreTest, OverwriteReplacesTheValue) {
    this->store->SetInt("Coins", 500);
    this->store->SetInt("Coins", -9);
    this->Reopen();
    EXPECT_EQ(this->store->GetInt("Coins"), -9);
    EXPECT_EQ(this->store->All(), (Entries{{"Coins", -9}}));
}

TYPED_TEST(KeyValueStoreTest, AllListsEveryKeySortedByKey) {
    for (const char* key : {"b", "aa", "B", "a", "\xC3\xA9", "a0"}) {
        // The value is the key's length in bytes, so the two-byte UTF-8 key gets 2. It also sorts
        // last, as bytes compare unsigned.
        this->store->SetInt(key, static_cast<int32_t>(std::string(key).size()));
    }
    this->Reopen();
    // Byte order, the same as std::string's.
    const Entries expected = {{"B", 1}, {"a", 1}, {"a0", 2}, {"aa", 2}, {"b", 1}, {"\xC3\xA9", 2}};
    EXPECT_EQ(this->store->All(), expected);
}

}  // namespace
}  // namespace hop
