#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

#include "engine/platform/desktop/StorePath.h"

namespace hop {
namespace {

struct PathCase {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

void PrintTo(const PathCase& environment, std::ostream* out) {
    *out << "XDG_DATA_HOME=" << environment.dataHome.value_or("(unset)")
         << " HOME=" << environment.home.value_or("(unset)");
}

class StorePathTest : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", savedDataHome_);
        Save("HOME", savedHome_);
    }
    void TearDown() override {
        Put("XDG_DATA_HOME", savedDataHome_);
        Put("HOME", savedHome_);
    }

    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        const char* value = std::getenv(name);
        slot = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> savedDataHome_;
    std::optional<std::string> savedHome_;
};

TEST_P(StorePathTest, FollowsTheUsersDataFolder) {
    Put("XDG_DATA_HOME", GetParam().dataHome);
    Put("HOME", GetParam().home);
    EXPECT_EQ(DefaultStorePath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, StorePathTest,
    ::testing::Values(
        PathCase{"/data", "/home/p", "/data/hopstack/progress.db"},
        PathCase{"/data/", "/home/p", "/data/hopstack/progress.db"},
        PathCase{std::nullopt, "/home/p", "/home/p/.local/share/hopstack/progress.db"},
        PathCase{"", "/home/p", "/home/p/.local/share/hopstack/progress.db"},
        // The XDG rules say a relative data folder is to be ignored.
        PathCase{"relative/data", "/home/p", "/home/p/.local/share/hopstack/progress.db"},
        PathCase{std::nullopt, std::nullopt, "./hopstack-progress.db"},
        PathCase{"", "", "./hopstack-progress.db"}));

}  // namespace
}  // namespace hop
