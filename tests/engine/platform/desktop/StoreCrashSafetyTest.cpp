#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/desktop/SqliteStore.h"
#include "engine/store/TempFolder.h"

namespace hop {
namespace {

constexpr int kKills = 60;
/// Value of the key every write also overwrites, for a round and a write index.
constexpr int32_t kRoundStride = 100000;
constexpr const char* kLatestKey = "Latest";

/// What the writer reports after a SetInt pair has returned: 8 bytes, so one write() to a pipe
/// is atomic and survives the writer's death unread.
struct Ack {
    int32_t round;
    int32_t index;
};

std::string KeyOf(int32_t round, int32_t index) {
    return "r" + std::to_string(round) + "." + std::to_string(index);
}

int32_t ValueOf(int32_t round, int32_t index) {
    return index * 7 + round;
}

/// The child: writes distinct keys and overwrites one key until it is killed, acknowledging each
/// pair of writes on fd once both calls have returned without a fault.
[[noreturn]] void WriteUntilKilled(const std::string& path, int32_t round, int fd) {
    std::string error;
    std::string notice;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, notice);
    if (!store || !notice.empty()) {
        _exit(3);
    }
    for (int32_t index = 0;; ++index) {
        store->SetInt(KeyOf(round, index), ValueOf(round, index));
        store->SetInt(kLatestKey, round * kRoundStride + index);
        if (!store->LastError().empty()) {
            _exit(4);
        }
        Ack ack{round, index};
        if (write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) {
            _exit(5);
        }
    }
}

/// Reads every ack the writer sent before it died (the pipe ends at its death).
void DrainAcks(int fd, std::map<std::string, int32_t>& acknowledged, int32_t& lastIndex) {
    Ack ack{};
    while (read(fd, &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
        acknowledged[KeyOf(ack.round, ack.index)] = ValueOf(ack.round, ack.index);
        lastIndex = ack.index;
    }
}

TEST(StoreCrashSafetyTest, KilledWriterLeavesAStoreThatOpensWithEveryAcknowledgedWrite) {
    TempFolder folder;
    const std::string path = folder.Path("progress.db");
    std::mt19937 random(20261223);
    std::map<std::string, int32_t> acknowledged;
    int32_t latest = 0;  // what the overwritten key read after the previous kill
    int killedMidWrite = 0;
    for (int32_t round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(path, round, fds[1]);
        }
        close(fds[1]);
        // Half the kills come at any moment (opening included), half once writes are flowing.
        if (round % 2 == 1) {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the writer acknowledged nothing";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 15000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status << " in round " << round;
        int32_t lastIndex = -1;
        DrainAcks(fds[0], acknowledged, lastIndex);
        close(fds[0]);
        killedMidWrite += lastIndex >= 0 ? 1 : 0;

        std::string error;
        std::string notice;
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(path, error, notice);
        ASSERT_NE(store, nullptr) << "round " << round << ": " << error;
        EXPECT_EQ(notice, "") << "round " << round << ": the store was moved aside";
        for (const auto& [key, value] : acknowledged) {
            ASSERT_EQ(store->GetInt(key), value) << "round " << round << " lost " << key;
        }
        // The overwritten key holds the last acknowledged write, or the one after it that was
        // under way when the writer died.
        int32_t stored = store->GetInt(kLatestKey);
        int32_t acked = lastIndex >= 0 ? round * kRoundStride + lastIndex : latest;
        int32_t underWay = round * kRoundStride + lastIndex + 1;
        EXPECT_TRUE(stored == acked || stored == underWay)
            << "round " << round << ": " << stored << " after acknowledged " << acked;
        latest = stored;
    }
    // The kills must have landed among writes, not only before the first.
    EXPECT_GE(killedMidWrite, kKills / 2);
    EXPECT_GT(acknowledged.size(), static_cast<size_t>(kKills));
}

}  // namespace
}  // namespace hop
