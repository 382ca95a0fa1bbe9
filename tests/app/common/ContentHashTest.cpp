#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/ContentHash.h"
#include "common/Fnv1a.h"

namespace hop {
namespace {

// A recording names its scene by this hash, so every build must compute the published values.
TEST(ContentHashTest, MatchesTheFnv1aReferenceValues) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
    // Bytes above 0x7f count as themselves, not as negative chars.
    EXPECT_EQ(Fnv1a64("\xff"), (0xcbf29ce484222325ull ^ 0xffull) * 1099511628211ull);
}

TEST(ContentHashTest, AFileIsNamedByItsBytes) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("hopstack-hash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::ofstream(path, std::ios::binary) << "foobar";
    EXPECT_EQ(HashFileContents(path.string()), "fnv1a64:85944171f73967e8");
    std::filesystem::remove(path);
    EXPECT_EQ(HashFileContents(path.string()), "");
}

}  // namespace
}  // namespace hop
