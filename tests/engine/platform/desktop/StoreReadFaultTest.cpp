#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/desktop/FaultVfs.h"
#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/StoreWatch.h"
#include "engine/store/TempFolder.h"

namespace hop {
namespace {

std::unique_ptr<SqliteStore> OpenStore(const std::string& path) {
    std::string error;
    std::string notice;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, notice);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(notice, "");
    return store;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The game reads its counters at the start of a level and writes them at its end. A read the
// disk fails must not look like a first launch: the level's writes would then put 1 over the
// player's level 7. Only a key a later read shows was never stored may be written.
TEST(StoreReadFaultTest, AFailedReadIsToldApartAndItsKeyIsNotWrittenOverUnlessNeverStored) {
    struct Case {
        const char* name;
        bool levelStored;
    };
    for (const Case& c : {Case{"stored", true}, Case{"never stored", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Path("progress.db");
        {
            std::unique_ptr<SqliteStore> store = OpenStore(path);
            ASSERT_NE(store, nullptr);
            store->SetInt("DiamondCount", 40);
            if (c.levelStored) {
                store->SetInt("LevelCount", 7);
            }
        }
        FaultVfs vfs;
        std::unique_ptr<SqliteStore> store = OpenStore(path);
        ASSERT_NE(store, nullptr);
        StoreWatch watch;
        vfs.Arm(Fault::Read, 1);
        const StoredInt level = store->Read("LevelCount");
        ASSERT_TRUE(vfs.Fired());
        vfs.Lift();
        EXPECT_EQ(level.status, ReadStatus::Failed);
        EXPECT_EQ(level.value, 0);
        EXPECT_EQ(store->FailedReads(), 1u);
        EXPECT_TRUE(Contains(store->ReadError(), "LevelCount")) << store->ReadError();
        EXPECT_EQ(store->UnreadCount(), 1u);
        const std::string readLine = watch.Look(*store);
        EXPECT_EQ(readLine.rfind("hopstack: progress not read: ", 0), 0u) << readLine;
        EXPECT_FALSE(Contains(readLine, "\n")) << readLine;
        EXPECT_FALSE(watch.Notice().empty());

        const StoredInt diamonds = store->Read("DiamondCount");
        EXPECT_EQ(diamonds.status, ReadStatus::Found);
        EXPECT_EQ(diamonds.value, 40);
        store->SetInt("LevelCount", 1);
        store->SetInt("DiamondCount", 41);
        EXPECT_EQ(store->GetInt("LevelCount"), 1);
        const std::string writeLine = watch.Look(*store);
        if (c.levelStored) {
            EXPECT_EQ(store->UnsavedCount(), 1u);
            EXPECT_FALSE(store->Flush());
            EXPECT_TRUE(Contains(store->WriteError(), "LevelCount")) << store->WriteError();
            EXPECT_EQ(writeLine.rfind("hopstack: progress not saved: ", 0), 0u) << writeLine;
            EXPECT_FALSE(LostProgressLine(*store).empty());
        } else {
            EXPECT_EQ(store->UnsavedCount(), 0u);
            EXPECT_EQ(store->UnreadCount(), 0u);
            EXPECT_EQ(store->FailedWrites(), 0u);
            EXPECT_EQ(writeLine,
                      "hopstack: progress read again: what could not be read was "
                      "never stored");
            EXPECT_EQ(watch.Notice(), "");
        }
        store.reset();

        store = OpenStore(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("LevelCount"), c.levelStored ? 7 : 1);
        EXPECT_EQ(store->GetInt("DiamondCount"), 41);
    }
}

}  // namespace
}  // namespace hop
